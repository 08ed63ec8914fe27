/*
 * Reads GPX tracks and turns them into draft import rows. ReadGpx walks the XML with a stream
 * reader and collects tracks of points, in micro-degrees with UTC seconds. GpxRows splits each
 * track at long stops, drops receiver jumps and sums the distances. It converts times to the
 * chosen zone, names the start and end after the nearest standard destination and lists what each
 * draft lacks. A track that yields no usable part still gives one skipped row.
 */
#include "ledger/GpxImport.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <cmath>

#include "ledger/Drafts.h"
#include "ledger/ImportMessages.h"

namespace odolux {
namespace {

// Counts days since 1970-01-01, taking the year to start in March so the leap day falls at its
// end. Example: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 +
// 135080 − 719468 = 0.
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool Digits(QStringView s, qsizetype at, int count, int& value) {
  // Fails when the text is too short or a character is not an ASCII digit.
  if (at + count > s.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const QChar c = s[at + i];
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c.unicode() - u'0');
  }
  return true;
}

// "2025-03-05T08:15:30Z", with a fraction or an offset; others through QDateTime.
long long UtcSecondsOf(QStringView s) {
  int y, mo, d, h, mi, sec;
  if (s.size() >= 19 && Digits(s, 0, 4, y) && s[4] == u'-' && Digits(s, 5, 2, mo) && s[7] == u'-' &&
      Digits(s, 8, 2, d) && s[10] == u'T' && Digits(s, 11, 2, h) && s[13] == u':' &&
      Digits(s, 14, 2, mi) && s[16] == u':' && Digits(s, 17, 2, sec)) {
    // The fixed layout is parsed directly; a fraction is skipped, so only whole seconds count.
    qsizetype at = 19;
    if (at < s.size() && s[at] == u'.') {
      ++at;
      while (at < s.size() && s[at].isDigit()) ++at;
    }
    long long offset = 0;
    // The offset is "+hh" with optional minutes read four places past the sign: "08:15:30+01:00"
    // subtracts 3600 seconds, giving 07:15:30 UTC.
    if (at < s.size() && (s[at] == u'+' || s[at] == u'-')) {
      int oh = 0, om = 0;
      if (!Digits(s, at + 1, 2, oh)) return kNoGpxTime;
      Digits(s, at + 4, 2, om);
      offset = (oh * 60 + om) * 60LL * (s[at] == u'-' ? -1 : 1);
    }
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec - offset;
  }
  // Any other form goes to Qt's ISO parser; an unparsable time gives kNoGpxTime.
  const QDateTime t = QDateTime::fromString(s.toString(), Qt::ISODateWithMs);
  return t.isValid() ? t.toSecsSinceEpoch() : kNoGpxTime;
}

// Element names are compared by length first: most elements of a track are points and times.
template <std::size_t N>
bool Named(QStringView name, const char16_t (&literal)[N]) {
  return name.size() == static_cast<qsizetype>(N - 1) && name == QStringView(literal, N - 1);
}

int MicroDegrees(QStringView text, bool& ok) {
  const double v = text.toDouble(&ok);
  // Rounds to the nearest micro-degree, so "52.5" gives 52500000; on a parse failure it returns 0
  // with ok false.
  return ok ? static_cast<int>(std::lround(v * 1e6)) : 0;
}

}  // namespace

GpxFile ReadGpx(std::string_view bytes) {
  GpxFile file;
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  bool root = false;
  GpxTrack* track = nullptr;
  GpxPoint* point = nullptr;
  bool inTime = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      if (!root) {
        // The first element must be gpx; anything else ends reading at once as not GPX.
        if (!Named(name, u"gpx")) {
          file.error = msg::kNotGpx;
          return file;
        }
        root = true;
      } else if (Named(name, u"trk")) {
        // A trk starts a new track; points outside a trk are ignored because track is null there.
        track = &file.tracks.emplace_back();
      } else if (track && Named(name, u"trkpt")) {
        bool latOk = false, lonOk = false;
        const QXmlStreamAttributes a = xml.attributes();
        GpxPoint p;
        p.point.latitude = MicroDegrees(a.value(QLatin1StringView("lat")), latOk);
        p.point.longitude = MicroDegrees(a.value(QLatin1StringView("lon")), lonOk);
        // Clearing point first keeps the time of a skipped point off the previous one; points with
        // unparsable or out-of-range coordinates are skipped.
        point = nullptr;
        if (latOk && lonOk && std::abs(p.point.latitude) <= 90000000 &&
            std::abs(p.point.longitude) <= 180000000) {
          point = &track->points.emplace_back(p);
        }
      } else if (point && Named(name, u"time")) {
        inTime = true;
      }
    } else if (token == QXmlStreamReader::Characters && inTime && point) {
      point->utcSeconds = UtcSecondsOf(xml.text().trimmed());
    } else if (token == QXmlStreamReader::EndElement) {
      const QStringView name = xml.name();
      if (Named(name, u"time"))
        inTime = false;
      else if (Named(name, u"trkpt"))
        point = nullptr;
      else if (Named(name, u"trk"))
        track = nullptr;
    }
  }
  if (xml.hasError()) {
    // An XML error after the root counts as damage, one before it as not GPX; the line and the
    // reader's text are kept.
    file.error = root ? msg::kGpxDamaged : msg::kNotGpx;
    file.errorLine = static_cast<int>(xml.lineNumber());
    file.errorText = xml.errorString().toStdString();
  } else if (!root) {
    file.error = msg::kNotGpx;
  }
  return file;
}

namespace {

// A stretch of a track between stops: its first and last kept points, the summed metres and the
// number of kept points.
struct Part {
  const GpxPoint* first = nullptr;
  const GpxPoint* last = nullptr;
  double metres = 0;
  int points = 0;
};

void LocalDateTime(long long utc, const QTimeZone& zone, Date& date, Time& time) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(utc, zone);
  const QDate d = t.date();
  const QTime tm = t.time();
  // Date takes day, month and year in that order.
  date = Date{d.day(), d.month(), d.year()};
  time = Time{tm.hour(), tm.minute()};
}

}  // namespace

std::vector<ImportRow> GpxRows(const GpxFile& file, const GpxSettings& settings,
                               const std::vector<DestinationPoint>& destinations) {
  std::vector<ImportRow> rows;
  // An empty zone name means the system's time zone.
  const QTimeZone zone = settings.timeZone.empty()
                             ? QTimeZone::systemTimeZone()
                             : QTimeZone(QByteArray::fromStdString(settings.timeZone));
  const long long stopSeconds = static_cast<long long>(settings.stopMinutes) * 60;
  for (std::size_t t = 0; t < file.tracks.size(); ++t) {
    const int number = static_cast<int>(t) + 1;
    std::vector<Part> parts;
    Part current;
    for (const GpxPoint& p : file.tracks[t].points) {
      if (!current.last) {
        current = Part{&p, &p, 0, 1};
        continue;
      }
      const double metres = DistanceMetres(current.last->point, p.point);
      const bool timed = p.utcSeconds != kNoGpxTime && current.last->utcSeconds != kNoGpxTime;
      const long long seconds = timed ? p.utcSeconds - current.last->utcSeconds : 0;
      // A gap of at least the stop time between two timed points ends the part: 15 minutes with a
      // 10-minute stop splits. A stop time of 0 never splits.
      if (timed && seconds >= stopSeconds && stopSeconds > 0) {
        parts.push_back(current);
        current = Part{&p, &p, 0, 1};
        continue;
      }
      // With times the speed decides: 500 m in 10 s is 180 km/h. Without times, or with a gap of
      // zero or less, the distance alone is checked against maxJumpKm.
      const bool jump =
          timed && seconds > 0
              ? metres / 1000.0 / (static_cast<double>(seconds) / 3600.0) > settings.maxSpeedKmh
              : metres > settings.maxJumpKm * 1000.0;
      // A dropped point leaves last unchanged, so the next point is measured from the last kept
      // one.
      if (jump) continue;  // the receiver jumped: the point is dropped
      current.metres += metres;
      current.last = &p;
      ++current.points;
    }
    if (current.first) parts.push_back(current);
    bool any = false;
    for (const Part& part : parts) {
      // Distance is in tenths of a kilometre: 12345 m gives 123, that is 12.3 km. A part with one
      // point, or under 50 m, gives no row.
      const int tenths = static_cast<int>(std::lround(part.metres / 100.0));
      if (part.points < 2 || tenths <= 0) continue;
      any = true;
      ImportRow row;
      row.line = number;
      row.state = RowState::kDraft;
      DraftFields& d = row.fields;
      d.origin = static_cast<int>(DraftOrigin::kGpx);
      d.sourceLine = number;
      d.distance = tenths;
      d.hasCoordinates = true;
      d.startPoint = part.first->point;
      d.endPoint = part.last->point;
      // Times are set only when both ends are timed; otherwise the draft has no date and
      // MissingInDraft names it.
      if (part.first->utcSeconds != kNoGpxTime && part.last->utcSeconds != kNoGpxTime) {
        LocalDateTime(part.first->utcSeconds, zone, d.startDate, d.startTime);
        LocalDateTime(part.last->utcSeconds, zone, d.endDate, d.endTime);
        // An end on the start day is stored as an empty end date.
        if (d.endDate == d.startDate) d.endDate = Date{};
      }
      if (const DestinationPoint* s = NearestDestination(destinations, d.startPoint)) {
        d.startPlace = s->place;
        d.startStreet = s->street;
      }
      if (const DestinationPoint* e = NearestDestination(destinations, d.endPoint)) {
        d.destinationPlace = e->place;
        d.destinationStreet = e->street;
      }
      row.missing = MissingInDraft(d);
      rows.push_back(std::move(row));
    }
    // A track with no usable part still gives one skipped row marking it empty.
    if (!any) {
      ImportRow row;
      row.line = number;
      row.state = RowState::kSkipped;
      row.reason = msg::kTrackEmpty;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace odolux
