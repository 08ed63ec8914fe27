// The fleet overview through the tool: a folder of logbooks of both modes, one protected, one
// damaged, one locked, one that is no logbook, one open in another program, read back from the
// JSON; and the cache of summaries, used while size and time agree and refreshed when not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/FleetOverview.h"
#include "costs/Reminders.h"
#include "data/CFahrt.h"
#include "data/Password.h"
#include "platform/RecordFileSystem.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

namespace fs = std::filesystem;

class FleetOverviewTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    // Kept: trips five days before today (15 December 2026), one of them private.
    kept = Create(false, "K-FR 1");
    Enter({{"Bonn", 300, Date{9, 12, 2026}},
           {"Köln", 100, Date{10, 12, 2026}, CFahrt::kPrivate, ""}});
    ReminderFields tyres;
    tyres.kind = static_cast<int>(ReminderKind::kTyres);
    tyres.dueDate = Date{20, 12, 2026};
    ASSERT_NE(AddReminder(ctx.files.LogbookFile, tyres), 0u);
    // Not kept since January, in the tax-office mode.
    stale = Create(true, "K-TX 2");
    Enter({{"Bonn", 500, Date{2, 1, 2026}}});
    locked = Create(false, "K-LK 3");
    Enter({{"Bonn", 200, Date{14, 12, 2026}}});
    secret = Create(false, "K-PW 4");
    ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
    Enter({{"Bonn", 200, Date{14, 12, 2026}}});
    // A copy of the kept logbook with one frame that belongs to no run.
    damaged = folder() + "beschaedigt.km2";
    fs::copy_file(kept, damaged);
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(256 * 2);
    f.put(static_cast<char>(7));
    f.close();
    std::ofstream(folder() + "liste.km2") << "Datum;Ziel\n";
    // The last one created stays open in this test's program; the tool is another program.
    ASSERT_TRUE(ctx.document.Open(kept, false));
  }

  std::string folder() const { return ctx.shell.paths.DataFolder(); }

  QJsonObject Fleet(int expectedStatus) {
    std::ostringstream out, err;
    const int status =
        RunCommandLine({"fleet", folder(), "--format", "json"}, out, err, Environment());
    EXPECT_EQ(status, expectedStatus) << err.str();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.str();
    QJsonObject byFile;
    for (const QJsonValue& v : doc.object()["logbooks"].toArray())
      byFile[v.toObject()["file"].toString()] = v.toObject();
    return byFile;
  }
  static QJsonObject Of(const QJsonObject& fleet, const std::string& path) {
    return fleet[QString::fromStdString(path)].toObject();
  }

  std::string kept, stale, locked, secret, damaged;
};

TEST_F(FleetOverviewTest, EveryLogbookOfTheFolderInOneTable) {
  // Another copy holds the blocks of one logbook for longer than the lock wait.
  auto& files = platform::SystemRecordFileSystem();
  const auto writer = files.Open(locked);
  ASSERT_NE(writer, platform::RecordFileSystem::kInvalid);
  ASSERT_EQ(files.TryLock(writer, 0, 1 << 20), platform::RecordFileSystem::LockResult::Locked);
  const QJsonObject fleet = Fleet(kExitFindings);
  files.Close(writer);
  ASSERT_EQ(fleet.size(), 6);

  const QJsonObject k = Of(fleet, kept);
  EXPECT_EQ(k["state"].toString(), "ok");
  EXPECT_EQ(k["plate"].toString(), "K-FR 1");
  EXPECT_EQ(k["make"].toString(), "VW");
  EXPECT_EQ(k["owner"].toString(), "Erika Muster");
  EXPECT_EQ(k["mode"].toString(), "free");
  EXPECT_EQ(k["yearKm"].toDouble(), 40.0);
  EXPECT_EQ(k["businessKm"].toDouble(), 30.0);
  EXPECT_EQ(k["privateKm"].toDouble(), 10.0);
  EXPECT_EQ(k["privateSharePercent"].toDouble(), 25.0);
  EXPECT_EQ(k["odometerKm"].toDouble(), 1040.0);
  EXPECT_EQ(k["lastTrip"].toString(), "2026-12-10");
  EXPECT_EQ(k["daysSinceLastTrip"].toInt(), 5);
  EXPECT_FALSE(k["notKept"].toBool());
  EXPECT_EQ(k["open"].toString(), "other-program");
  EXPECT_EQ(k["reminder"].toObject()["due"].toString(), "2026-12-20");
  EXPECT_EQ(k["reminder"].toObject()["kind"].toInt(), static_cast<int>(ReminderKind::kTyres));
  EXPECT_EQ(k["reminder"].toObject()["kindName"].toString(), "tyres");  // as `odolux remind`

  const QJsonObject s = Of(fleet, stale);
  EXPECT_EQ(s["mode"].toString(), "tax-office");
  EXPECT_TRUE(s["notKept"].toBool());
  EXPECT_EQ(s["daysSinceLastTrip"].toInt(), 347);
  EXPECT_EQ(s["open"].toString(), "no");
  EXPECT_TRUE(s["reminder"].isNull());

  const QJsonObject p = Of(fleet, secret);
  EXPECT_EQ(p["state"].toString(), "protected");
  for (const char* field : {"plate", "make", "owner", "drivers", "yearKm", "lastTrip", "findings"})
    EXPECT_TRUE(p[field].isNull()) << field;

  const QJsonObject d = Of(fleet, damaged);
  EXPECT_EQ(d["state"].toString(), "damaged");
  EXPECT_FALSE(d["error"].toString().isEmpty());
  EXPECT_GE(d["findings"].toInt(), 1);
  EXPECT_TRUE(d["findingKinds"].toArray().contains("structure"));

  EXPECT_EQ(Of(fleet, locked)["state"].toString(), "locked");
  EXPECT_TRUE(Of(fleet, locked)["plate"].isNull());
  EXPECT_EQ(Of(fleet, folder() + "liste.km2")["state"].toString(), "not-a-logbook");
}

// Sets a file's modification time back to what it was.
void SetModified(const std::string& path, const struct timespec& when) {
  const struct timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(FleetOverviewTest, CacheIsUsedWhileSizeAndTimeAgreeAndRefreshedWhenNot) {
  const QJsonObject first = Fleet(kExitFindings);
  EXPECT_FALSE(Of(first, kept)["cached"].toBool());
  const QJsonObject second = Fleet(kExitFindings);
  for (const std::string& path : {kept, stale, secret, damaged})
    EXPECT_TRUE(Of(second, path)["cached"].toBool()) << path;
  EXPECT_EQ(Of(second, kept), [&] {
    QJsonObject o = Of(first, kept);
    o["cached"] = true;
    return o;
  }());

  // A change in place that keeps the size, with the old time put back: the cache answers.
  struct stat before {};
  ASSERT_EQ(::stat(kept.c_str(), &before), 0);
  CFahrt trip(ctx.files.LogbookFile);
  ASSERT_TRUE(trip.ReadById(ctx.document.ledger.LastActiveId()));
  trip.startDate = Date{12, 12, 2026};
  ASSERT_TRUE(trip.Update());
  SetModified(kept, before.st_mtim);
  ASSERT_EQ(fs::file_size(kept), static_cast<std::uintmax_t>(before.st_size));
  EXPECT_EQ(Of(Fleet(kExitFindings), kept)["lastTrip"].toString(), "2026-12-10");

  // A new modification time: read anew.
  struct timespec later = before.st_mtim;
  later.tv_sec += 60;
  SetModified(kept, later);
  const QJsonObject third = Fleet(kExitFindings);
  EXPECT_FALSE(Of(third, kept)["cached"].toBool());
  EXPECT_EQ(Of(third, kept)["lastTrip"].toString(), "2026-12-12");
  EXPECT_TRUE(Of(third, stale)["cached"].toBool());

  // Another size: read anew as well.
  Enter({{"Aachen", 50, Date{13, 12, 2026}}});
  const QJsonObject fourth = Fleet(kExitFindings);
  EXPECT_FALSE(Of(fourth, kept)["cached"].toBool());
  EXPECT_EQ(Of(fourth, kept)["activeTrips"].toInt(), 3);
}

TEST_F(FleetOverviewTest, FolderThatCannotBeReadIsAnError) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine({"fleet", dir.File("fehlt")}, out, err, Environment()), kExitError);
  EXPECT_NE(err.str().find("Der Ordner kann nicht gelesen werden"), std::string::npos);
  EXPECT_EQ(RunCommandLine({"fleet", folder(), "--format", "xml"}, out, err, Environment()),
            kExitError);
}

}  // namespace
}  // namespace odolux
