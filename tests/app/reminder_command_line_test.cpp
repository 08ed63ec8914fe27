// The reminders of the command-line tool: the exit codes a cron job relies on, the JSON read
// back by an independent reader (python3), "Erledigt" from the tool scheduling the next time,
// a listing that leaves the file as it was, editing a reminder as the dialog does, and the
// errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "data/CEreignis.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"

namespace odolux {
namespace {

class ReminderCommandLineTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    path = Create(false);
    // Today is 15.12.2026; 90 km in the last 90 days: one km a day.
    Enter({{"Bonn", 300, Date{10, 12, 2026}}, {"Köln", 600, Date{12, 12, 2026}}});
  }

  std::string path;
};

TEST_F(ReminderCommandLineTest, ExitCodesSayWhetherSomethingIsDue) {
  EXPECT_EQ(Tool({"remind", path}).status, 0);
  const ToolRun add = Tool({"remind", path, "--add", "hu", "--date", "2026-12-25", "--every-months",
                            "24", "--note", "Prüfstelle Nord"});
  ASSERT_EQ(add.status, 0) << add.err;
  EXPECT_NE(add.out.find("angelegt"), std::string::npos);

  const ToolRun due = Tool({"remind", path});
  EXPECT_EQ(due.status, 1) << due.err;
  EXPECT_NE(due.out.find("HU/AU"), std::string::npos);
  EXPECT_NE(due.out.find("Prüfstelle Nord"), std::string::npos);
  EXPECT_EQ(Tool({"remind", path, "--within", "9"}).status, 0);  // ten days away
  EXPECT_EQ(Tool({"remind", path, "--within", "10"}).status, 1);

  // A logbook that cannot be read is an error; the others are still shown.
  const ToolRun mixed = Tool({"remind", path, dir.File("fehlt.km2")});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_NE(mixed.out.find("HU/AU"), std::string::npos);
  EXPECT_NE(mixed.err.find("fehlt.km2"), std::string::npos);

  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"remind", path, "--within", "bald"},
           {"remind", path, "--add", "oil", "--date", "2027-01-01"},
           {"remind", path, "--add", "service"},  // neither date nor km
           {"remind", path, "--add", "service", "--km", "12,5"},
           {"remind", path, "--done", "9999"},
           {"remind", path, "--every-km", "1000"},
           {"remind", path, dir.File("b.km2"), "--add", "hu", "--date", "2027-01-01"}}) {
    const ToolRun r = Tool(wrong);
    EXPECT_EQ(r.status, 2) << wrong[2] << ' ' << r.out;
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(ReminderCommandLineTest, JsonReadsBackAndDoneSchedulesTheNext) {
  ASSERT_EQ(Tool({"remind", path, "--add", "service", "--km", "1110", "--every-km", "15000",
                  "--date", "2027-06-30"})
                .status,
            0);
  const std::vector<std::uint8_t> before = FileBytes();
  const ToolRun listed = Tool({"remind", path, "--format", "json"});
  ASSERT_EQ(listed.status, 1) << listed.err;
  EXPECT_EQ(FileBytes(), before);  // listing writes nothing
  // At 1090 km, 20 km left at one km a day: the reading comes before the date.
  EXPECT_EQ(ReadBack(listed.out,
                     "r=d[\"logbooks\"][0][\"reminders\"][0]; print(d[\"due\"], d[\"withinDays\"], "
                     "d[\"logbooks\"][0][\"odometerKm\"]); print(r[\"kind\"], r[\"dueKm\"], "
                     "r[\"kmLeft\"], r[\"byKm\"], r[\"prediction\"], r[\"predictedDate\"], "
                     "r[\"due\"], r[\"daysLeft\"], r[\"kmPerDay\"], r[\"offer\"])"),
            "1 30 1090\n"
            "service 1110 20 True predicted 2027-01-04 2027-01-04 20 1 False\n");
  const std::string id =
      ReadBack(listed.out, "print(d[\"logbooks\"][0][\"reminders\"][0][\"id\"], end=\"\")");

  const ToolRun done = Tool({"remind", path, "--done", id, "--km", "1100", "--date", "2026-12-14"});
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("als nächster angelegt"), std::string::npos);
  // Only by km: the next one is due 15,000 km after the reading it was done at, 15,010 days
  // away at one km a day.
  const ToolRun next = Tool({"remind", path, "--format", "json", "--within", "36600"});
  EXPECT_EQ(next.status, 1) << next.err;
  EXPECT_EQ(ReadBack(next.out,
                     "r=d[\"logbooks\"][0][\"reminders\"]; print(len(r), r[0][\"id\"] != " + id +
                         ", r[0][\"dueKm\"], r[0][\"dueDate\"], r[0][\"due\"])"),
            "1 True 16100 None 2068-01-19\n");
  EXPECT_EQ(Tool({"remind", path, "--done", id}).status, 2);  // done already
}

TEST_F(ReminderCommandLineTest, EditChangesOnlyWhatIsGiven) {
  ASSERT_EQ(Tool({"remind", path, "--add", "service", "--km", "20000", "--every-km", "15000",
                  "--date", "2027-06-30", "--note", "Werkstatt Köln"})
                .status,
            0);
  auto listed = [&](const std::string& expressions) {
    const ToolRun r = Tool({"remind", path, "--format", "json", "--within", "36600"});
    EXPECT_EQ(r.status, 1) << r.err;
    return ReadBack(r.out, "r=d[\"logbooks\"][0][\"reminders\"][0]; " + expressions);
  };
  const std::string id = listed("print(r[\"id\"], end=\"\")");
  const std::string fields =
      "print(r[\"id\"], r[\"kind\"], r[\"title\"], r[\"dueDate\"], r[\"dueKm\"], "
      "r[\"everyMonths\"], r[\"everyKm\"], r[\"note\"])";

  // The kind, a title and the repeat by months change; the rest stays as it was.
  ToolRun edit = Tool({"remind", path, "--edit", id, "--kind", "tyres", "--title", "Winterreifen",
                       "--every-months", "12"});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_NE(edit.out.find("geändert"), std::string::npos);
  EXPECT_EQ(listed(fields), id + " tyres Winterreifen 2027-06-30 20000 12 15000 Werkstatt Köln\n");

  // Due by km only, no longer repeating by km; the record keeps its id.
  edit = Tool({"remind", path, "--edit", id, "--no-date", "--km", "21000", "--every-km", "0"});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_EQ(listed(fields), id + " tyres Winterreifen None 21000 12 None Werkstatt Köln\n");

  // Wrong values and a reminder left due by nothing change nothing.
  const std::vector<std::uint8_t> before = FileBytes();
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--no-km"},  // neither date nor km left
                                             {"--date", "32.13.2027"},
                                             {"--km", "21.5"},
                                             {"--kind", "oil"},
                                             {"--kind", "text", "--title", ""},
                                             {"--date", "2027-01-01", "--no-date"}}) {
    std::vector<std::string> args{"remind", path, "--edit", id};
    args.insert(args.end(), wrong.begin(), wrong.end());
    const ToolRun r = Tool(args);
    EXPECT_EQ(r.status, 2) << wrong[0] << ' ' << r.out;
    EXPECT_FALSE(r.err.empty()) << wrong[0];
  }
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Tool({"remind", path, "--edit", "9999", "--km", "1"}).status, 2);
  EXPECT_EQ(Tool({"remind", path, "--add", "hu", "--date", "2027-01-01", "--no-km"}).status, 2);
}

}  // namespace
}  // namespace odolux
