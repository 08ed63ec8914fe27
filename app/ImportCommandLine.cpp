/*
 * Command-line handlers for trip import, drafts, a new logbook built from the open one, and the
 * coordinates of a standard destination. RunImportCommand drives a TripImportSession in a fixed
 * order: Load the source, set a column mapping for non-GPX sources, then Apply unless it is a dry
 * run. It prints the rows through ImportRowsTable and a summary. RunDraftsCommand reuses
 * ImportRowsTable to list drafts, and it also removes a draft or enters one as a trip.
 * CreateLogbookLike writes a copy of the open logbook's settings into a temporary file and renames
 * it into place. Failures return exit code 2 with a message.
 */
#include "app/ImportCommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/ApplicationContext.h"
#include "app/ImportSettings.h"
#include "app/TripImportSession.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/TextCase.h"
#include "data/CFahrer.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CZielKoordinaten.h"
#include "data/RecordCopy.h"
#include "ledger/DestinationPoints.h"
#include "ledger/Drafts.h"
#include "ledger/GpxImport.h"
#include "ledger/ImportMessages.h"
#include "ledger/TripImport.h"
#include "ledger/TripMessages.h"
#include "ledger/UnattendedTripEntry.h"

namespace odolux {
namespace {

// Exit code 2 with the message to print.
ImportCommandOutcome Failure(std::string line) {
  return {2, std::move(line)};
}

// Copies every record of one class from the open logbook into the target in file order; the
// copies get ids of the new file (nothing copied refers to another record by id).
template <class Record, class Change>
bool CopyAll(CVarBase& from, CVarBase& to, Change change) {
  // A record that CopyRecord refuses is skipped without failing. A failed Append makes the result
  // false but copying goes on, so the target still gets every other record.
  Record source(from);
  bool ok = true;
  while (source.ReadNext()) {
    Record copy(to);
    if (!CopyRecord(source, copy)) continue;
    change(copy);
    ok = copy.Append(true) && ok;
  }
  return ok;
}

}  // namespace

// True for a ".gpx" extension in any case, or when the first non-blank byte after an optional
// UTF-8 byte order mark is '<'; empty or all-blank input gives false.
bool IsGpxSource(const std::string& path, std::string_view bytes) {
  if (path.size() >= 4 && EqualsIgnoreCase(std::string_view(path).substr(path.size() - 4), ".gpx"))
    return true;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '<';
}

std::string ImportStateText(const ImportRow& row, const TextSource& texts) {
  switch (row.state) {
    case RowState::kTrip:
      return texts.Text(msg::kStateTrip);
    case RowState::kDraft:
      return texts.Text(msg::kStateDraft);
    case RowState::kConflict:
      return texts.Text(msg::kStateConflict);
    case RowState::kUnreadable:
      return texts.Text(msg::kStateUnreadable);
    case RowState::kSkipped:
      return texts.Text(msg::kStateSkipped);
  }
  return {};
}

// Reasons come in three kinds: an odometer conflict whose argument holds two values split at the
// first ';' (a missing ';' leaves the second empty), a draft text that takes one argument, and any
// other id, which is a refusal shown by its headline.
std::string ImportReasonText(const ImportRow& row, const TextSource& texts) {
  std::string text;
  if (row.reason != 0) {
    if (row.reason == msg::kConflictOdometer) {
      const std::size_t split = row.reasonArgument.find(';');
      text = FormatText(texts.Text(row.reason),
                        {row.reasonArgument.substr(0, split),
                         split == std::string::npos ? "" : row.reasonArgument.substr(split + 1)});
    } else if (row.reason >= msg::kTextDrafts && row.reason < msg::kTextDrafts + 100) {
      text = FormatText(texts.Text(row.reason), {row.reasonArgument});
    } else {
      // A check of the trip entry refused the row: its heading says why.
      text = FormatText(texts.Text(msg::kRowRefused), {MessageHeadline(texts.Text(row.reason))});
    }
  }
  for (int missing : row.missing) {
    // The missing fields are listed only for drafts; for any other state the loop ends at once.
    if (row.state != RowState::kDraft) break;
    text += text.empty() ? "" : ", ";
    text += texts.Text(missing);
  }
  return text;
}

TableSection ImportRowsTable(const std::vector<ImportRow>& rows, const TextSource& texts,
                             int dateFormat, char decimal, std::size_t limit) {
  TableSection table;
  table.columns = {"Zeile", "Ergebnis", "Datum", "Abfahrt", "Ankunft", "Start",
                   "Ziel",  "km",       "Typ",   "Zweck",   "Hinweis"};
  for (std::size_t i = 0; i < rows.size() && i < limit; ++i) {
    const ImportRow& row = rows[i];
    const DraftFields& d = row.fields;
    // Unreadable and skipped rows show only the line number, the state and the reason.
    const bool read = row.state != RowState::kUnreadable && row.state != RowState::kSkipped;
    // The city alone without a street, otherwise "city, street".
    auto place = [](const std::string& street, const std::string& city) {
      return street.empty() ? city : city + ", " + street;
    };
    table.rows.push_back(
        {std::to_string(row.line), ImportStateText(row, texts),
         read ? FormatDate(d.startDate, dateFormat) : "", read ? FormatTime(d.startTime, 0) : "",
         read ? FormatTime(d.endTime, 0) : "", read ? place(d.startStreet, d.startPlace) : "",
         read ? place(d.destinationStreet, d.destinationPlace) : "",
         read && d.distance > 0 ? KmText(d.distance, decimal) : "",
         read && d.typeKnown ? CFahrt::TypeLetter(d.tripType) : "", read ? d.purpose : "",
         ImportReasonText(row, texts)});
  }
  return table;
}

// The mapping is taken from the given text first, else from the saved mapping named; an unknown
// name fails. Without any mapping, a preview error of the session fails the command.
ImportCommandOutcome RunImportCommand(ApplicationContext& ctx, const ImportCommandOptions& o,
                                      std::ostream& out) {
  const TextSource& texts = ctx.shell.localization;
  TripImportSession session(ctx);
  if (auto error = session.Load(o.source, o.stopMinutes.value_or(0), o.timeZone))
    return Failure(*error);
  if (!session.IsGpx()) {
    std::optional<std::string> text = o.mappingText;
    if (!text && o.mappingName) {
      text = LoadImportMapping(ctx.shell.settings, *o.mappingName);
      if (!text) return Failure(FormatText(texts.Text(msg::kMappingUnknown), {*o.mappingName}));
    }
    if (text) {
      int id = 0;
      std::string argument;
      const auto mapping = ParseMapping(*text, session.Header(), &id, &argument);
      if (!mapping) return Failure(FormatText(texts.Text(id), {argument}));
      if (auto error = session.SetMapping(*mapping)) return Failure(*error);
    } else if (session.PreviewError()) {
      return Failure(*session.PreviewError());
    }
  }
  // A dry run never applies. The mapping is saved even in a dry run, because that step does not
  // test dryRun.
  if (!o.dryRun) session.Apply(o.acceptConflicts);
  if (o.saveMapping && !session.IsGpx())
    SaveImportMapping(ctx.shell.settings, *o.saveMapping, MappingText(session.Mapping()));

  // In a dry run with acceptConflicts, conflict rows are counted among the drafts; every row
  // neither trip nor draft counts as not taken.
  int trips = 0, drafts = 0, left = 0;
  for (const ImportRow& row : session.Rows()) {
    if (row.state == RowState::kTrip) {
      ++trips;
    } else if (row.state == RowState::kDraft ||
               (o.dryRun && o.acceptConflicts && row.state == RowState::kConflict)) {
      ++drafts;
    } else {
      ++left;
    }
  }
  const char decimal = ctx.document.Formats().decimalSeparator;
  TableSection table =
      ImportRowsTable(session.Rows(), texts, ctx.shell.localization.DateFormat(), decimal);
  table.title = (o.dryRun ? "Vorschau: " : "Import: ") + o.source;
  std::vector<TableSection> sections{std::move(table)};
  TableSection summary;
  summary.title = o.dryRun ? "Ergebnis (nichts gespeichert)" : "Ergebnis";
  summary.columns = {"Fahrten", "Entwürfe", "nicht übernommen"};
  summary.rows.push_back({std::to_string(trips), std::to_string(drafts), std::to_string(left)});
  sections.push_back(std::move(summary));
  out << SectionsOutput(sections, o.format);
  // Exit code 1 when at least one row was not taken, otherwise 0.
  return {left > 0 ? 1 : 0, {}};
}

// Never replaces an existing file. Options, images, drivers and groups are copied into a temporary
// file, with the current odometer set to "0"; only after every step succeeds is it renamed to the
// path, otherwise it is removed.
ImportCommandOutcome CreateLogbookLike(ApplicationContext& ctx, const std::string& path) {
  CVarBase& source = ctx.files.LogbookFile;
  platform::RecordFileSystem& fs = source.FileSystem();
  if (fs.Exists(path)) return Failure("Die Datei gibt es schon, sie wird nicht ersetzt: " + path);
  std::string temp;
  const platform::RecordFileSystem::Handle h = fs.CreateTemporary(path, &temp);
  if (h == platform::RecordFileSystem::kInvalid) {
    return Failure("Die Datei kann nicht angelegt werden: " + std::string(std::strerror(errno)) +
                   ": " + path);
  }
  // The handle only creates the file; the copy below opens it again by name.
  fs.Close(h);
  bool ok = true;
  {
    CVarBase target(fs);
    target.SetFileName(temp);
    ok = CopyAll<COptionItem>(source, target,
                              [](COptionItem& option) {
                                if (option.key == OptionKey::kCurrentOdometer) option.value = "0";
                              }) &&
         ok;
    ok = CopyAll<COptionImage>(source, target, [](COptionImage&) {}) && ok;
    ok = CopyAll<CFahrer>(source, target, [](CFahrer&) {}) && ok;
    ok = CopyAll<CGruppen>(source, target, [](CGruppen&) {}) && ok;
    // Success needs every copy, the Sync, and no failed writes recorded by the target.
    ok = target.Sync() && ok && target.FailedWrites() == 0;
    // The target lets go of the file inside this block, before the rename below.
    target.ResetFile();
  }
  if (!ok || !fs.Rename(temp, path, false)) {
    fs.Remove(temp);
    return Failure("Das neue Fahrtenbuch kann nicht geschrieben werden: " + path);
  }
  return {};
}

// A removal is handled before an entry, and the list is printed only when neither is asked for.
// Each id is first looked up in the loaded draft list.
ImportCommandOutcome RunDraftsCommand(ApplicationContext& ctx, const DraftsCommandOptions& o,
                                      std::ostream& out) {
  const TextSource& texts = ctx.shell.localization;
  CVarBase& file = ctx.files.LogbookFile;
  DraftList drafts;
  drafts.Load(file);
  const auto find = [&](std::uint32_t id) -> const DraftItem* { return drafts.Find(id); };
  if (o.remove) {
    if (!find(*o.remove)) return Failure("Kein Entwurf mit der Id " + std::to_string(*o.remove));
    if (!RemoveDraft(file, *o.remove) || !file.Sync())
      return Failure("Der Entwurf kann nicht gelöscht werden");
    out << "Entwurf " << *o.remove << " gelöscht\n";
    return {};
  }
  if (o.enter) {
    const DraftItem* item = find(*o.enter);
    if (!item) return Failure("Kein Entwurf mit der Id " + std::to_string(*o.enter));
    CEntwurf draft(file);
    if (!draft.ReadById(item->id)) return Failure("Der Entwurf kann nicht gelesen werden");
    if (o.tripType) {
      draft.tripType = *o.tripType;
      draft.typeKnown = true;
    }
    // Only options that were given overwrite a field; the partner goes into the note.
    auto lay = [](std::string& field, const std::optional<std::string>& value) {
      if (value) field = *value;
    };
    lay(draft.purpose, o.purpose);
    lay(draft.note, o.partner);
    lay(draft.startPlace, o.startPlace);
    lay(draft.startStreet, o.startStreet);
    lay(draft.destinationPlace, o.destinationPlace);
    lay(draft.destinationStreet, o.destinationStreet);
    if (o.distance) draft.distance = *o.distance;
    // The draft is written back only when its fields differ from the loaded list item.
    const bool changed = !(draft.Fields() == item->FieldsOf());
    if (changed && !draft.Update()) return Failure("Der Entwurf kann nicht gespeichert werden");
    LogbookDocument& doc = ctx.document;
    // The unattended entry stands in for the dialogs of CompleteDraft; when no trip is added, its
    // Refusal gives the reason.
    UnattendedTripEntry entry(UnattendedEntrySource{
        doc.ledger, doc.standardTrips, doc.receipts, doc.groups, ctx.options, texts,
        ctx.shell.localization.DateFormat(), ctx.shell.localization.Language(),
        doc.Formats().decimalSeparator, ctx.shell.clock.Today()});
    TripCommands::Context context = ctx.TripContext();
    const TripCommandResult result = CompleteDraft(context.WithDialogs(entry), item->id);
    if (result.added.empty()) {
      const int refusal = entry.Refusal();
      return Failure("Der Entwurf wurde nicht eingetragen" +
                     (refusal ? ": " + MessageHeadline(texts.Text(refusal)) : std::string()));
    }
    // Success is judged by the trips added, and the first added id is printed.
    out << "Entwurf " << item->id << " eingetragen als Fahrt " << result.added[0] << "\n";
    return {};
  }
  TableSection table;
  table.title = "Entwürfe";
  table.columns = {"Id",   "Quelle", "Datum", "Abfahrt", "Ankunft", "Start",
                   "Ziel", "km",     "Typ",   "Zweck",   "Hinweis"};
  for (const DraftItem& d : drafts.Items()) {
    ImportRow row;
    row.state = RowState::kDraft;
    row.fields = d.FieldsOf();
    row.reason = d.findingId;
    row.reasonArgument = d.findingArgument;
    row.missing = MissingInDraft(d);
    // Each draft is laid out as a one-row import table; its first two cells then become the id and
    // the source as "name:line", without the line when it is 0.
    TableSection one = ImportRowsTable({row}, texts, ctx.shell.localization.DateFormat(),
                                       ctx.document.Formats().decimalSeparator);
    std::vector<std::string> cells = one.rows[0];
    cells[0] = std::to_string(d.id);
    cells[1] = d.sourceName + (d.sourceLine ? ":" + std::to_string(d.sourceLine) : "");
    table.rows.push_back(std::move(cells));
  }
  out << SectionsOutput({table}, o.format);
  return {};
}

ImportCommandOutcome SetDestinationPointCommand(ApplicationContext& ctx, const std::string& place,
                                                const std::string& street, double latitude,
                                                double longitude, std::ostream& out) {
  // Without a street the first standard destination in the place is meant.
  const CStandardFahrtItem* found = nullptr;
  // Removed entries are skipped, the place and the street match in any case, and the first match
  // wins.
  for (const CStandardFahrtItem& t : ctx.document.standardTrips.Items()) {
    if (t.removed || !EqualsIgnoreCase(t.destinationPlace, place)) continue;
    if (!street.empty() && !EqualsIgnoreCase(t.destinationStreet, street)) continue;
    found = &t;
    break;
  }
  if (!found) return Failure("Kein Standardziel " + place + (street.empty() ? "" : ", " + street));
  const CStandardFahrtItem& trip = *found;
  // Stored as rounded millionths of a degree, e.g. 48.1371 becomes 48137100.
  const GeoPoint point{static_cast<int>(std::lround(latitude * 1e6)),
                       static_cast<int>(std::lround(longitude * 1e6))};
  if (!SetDestinationPoint(ctx.files.LogbookFile, trip.id, point) || !ctx.files.LogbookFile.Sync())
    return Failure("Die Koordinaten können nicht gespeichert werden");
  out << trip.destinationPlace << (trip.destinationStreet.empty() ? "" : ", ")
      << trip.destinationStreet << ": " << latitude << ", " << longitude << "\n";
  return {};
}

}  // namespace odolux
