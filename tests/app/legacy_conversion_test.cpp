// Converting an older text logbook (".km") into a record file, as opening it does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/LegacyConversion.h"
#include "app/LegacyMessages.h"
#include "common/StringIds.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/LegacyLogbook.h"
#include "data/Password.h"
#include "support/FailingFileSystem.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

constexpr int kWrongPassword = 137;

// An old logbook with two drivers, a group, a receipt, options and trips: two trips between the
// same places (the later one has other values), a struck trip to a place of its own and a trip
// without a destination.
std::string OldLogbook(const std::string& password = "") {
  // Row numbers in the messages count every row written here from 1, in order, whatever its kind.
  LegacyFileWriter w;
  w.Row("OPTION", {"1", "-1", "HERSTELLER", "Opel"});
  w.Row("OPTION", {"2", "-1", "KENNZEICHEN", "D-XY 77"});
  w.Row("OPTION", {"3", "-1", "HALTER", "Jürgen Groß"});
  w.Row("OPTION", {"4", "-1", "FINANZAMT", "1"});
  w.Row("OPTION", {"5", "-1", "Mwst", ""});
  // Without a password argument no password row is written, and the converted logbook keeps an
  // empty password option.
  if (!password.empty()) w.Row("OPTION", {"6", "-1", "MYPW", password});
  w.Row("FAHRER", {"10", "22", "Jürgen Groß"});
  w.Row("FAHRER", {"11", "40", "Anna"});
  w.Row("GRUPPEN", {"20", "23", "Tanken", "1", "1"});
  w.Row("EREIGNIS", {"30", "-1", "Voll", "2012-03-05", "", "1000150", "4210", "6850", "1900", "20",
                     "Köln|Ring 1", "R-1", "0", ""});
  w.Row("FAHRT", {"40", "-1", "erste", "0", "Köln|Ring 1", "Bonn|Markt 2", "A59", "Kunde", "10",
                  "12345", "1000000", "2012-03-01", "", "08:00 Uhr", "09:15 Uhr", "0"});
  w.Row("FAHRT", {"41", "-1", "", "1", "Bonn|Markt 2", "Siegburg|Weg 3", "", "", "11", "5000",
                  "1012345", "2012-03-01", "", "", "", "1"});
  // The same places as trip 40 in other letter case, so that both trips learn a single standard
  // destination; the learned start place keeps the first spelling, "Köln".
  w.Row("FAHRT", {"42", "-1", "zweite", "0", "KÖLN|ring 1", "Bonn|Markt 2", "A555", "Kunde neu",
                  "10", "20000", "1012345", "2012-03-02", "", "", "", "0"});
  // Old type 9 and an empty destination: the type is clamped and the trip teaches no standard
  // destination.
  w.Row("FAHRT", {"43", "-1", "", "9", "Bonn|Markt 2", "", "", "", "77", "100", "1032345",
                  "2012-03-03", "", "", "", "0"});
  return w.Content();
}

class LegacyConversionTest : public test::LogbookFixture {
 protected:
  // Writes in binary mode so the line ends and bytes of the content reach the file exactly as
  // given, which the encoding and line-end cases depend on.
  std::string WriteOld(const std::string& name, const std::string& content) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Only regular files are listed, so the pipe and the link to a device in the no-trip test never
  // show up here. The names are sorted so that a whole folder can be compared with a fixed vector.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LegacyConversionTest, OpeningAnOldLogbookConvertsEverythingIntoANewFile) {
  // The question names the old file and the new name, and the second message names where the
  // original was kept. Only the kept original and the new file remain in the folder.
  const std::string old = WriteOld("alt.km", OldLogbook());
  ASSERT_TRUE(ctx.document.Open(old, true));
  EXPECT_EQ(ui.ShownIds(),
            (std::vector<int>{msg::kLegacyConvertQuestion, msg::kLegacyOriginalKept}));
  EXPECT_NE(ui.shown[0].text.find("'alt.km'"), std::string::npos);
  EXPECT_NE(ui.shown[1].text.find("'alt.km.old'"), std::string::npos);
  EXPECT_NE(ui.shown[0].text.find("'alt.km2'"), std::string::npos);
  EXPECT_EQ(ctx.document.Path(), dir.File("alt.km2"));
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"alt.km.old", "alt.km2"}));

  EXPECT_EQ(ctx.options.GetText(OptionKey::kMake), "Opel");
  EXPECT_EQ(ctx.options.GetText(OptionKey::kOwner), "Jürgen Groß");
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kMode), 1);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kVatRate), ctx.shell.regional.standardRate);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPassword), "");

  const CDriverList& drivers = ctx.document.drivers;
  ASSERT_EQ(drivers.Count(), 2);
  EXPECT_EQ(drivers.SymbolAt(0), 46);  // old symbol 22
  EXPECT_EQ(drivers.SymbolAt(1), -1);  // old symbol 40 has no counterpart
  ASSERT_EQ(ctx.document.groups.Count(), 1);
  const CGruppenItem& group = ctx.document.groups.Items()[0];
  EXPECT_EQ(group.symbol, 47);
  EXPECT_TRUE(group.fuelGroup);
  EXPECT_EQ(group.standardNote, "Tanken");
  EXPECT_EQ(group.vatRate, ctx.shell.regional.standardRate);

  CEreignis receipt(ctx.files.LogbookFile);
  ASSERT_TRUE(receipt.ReadNext());
  EXPECT_EQ(receipt.groupId, static_cast<int>(group.id));
  // The old odometer value is divided by ten and truncated, as the trip values are: 1000150 gives
  // 100015, and trip 40's 1000000 gives 100000.
  EXPECT_EQ(receipt.odometer, 100015);
  EXPECT_EQ(receipt.place, "Köln");
  EXPECT_EQ(receipt.street, "Ring 1");
  EXPECT_EQ(receipt.occurrences, 1);

  const TripLedger& ledger = ctx.document.ledger;
  ASSERT_EQ(ledger.Count(), 4);
  EXPECT_EQ(ledger.At(0).distance, 1234);  // 12345 hundredths, truncated
  EXPECT_EQ(ledger.At(0).startOdometer, 100000);
  EXPECT_EQ(ledger.At(0).startTime, (Time{8, 0}));
  EXPECT_EQ(ledger.At(0).driverId, static_cast<int>(drivers.IdAt(0)));
  EXPECT_EQ(ledger.At(0).destinationSymbol, 18);
  EXPECT_TRUE(ledger.At(1).struck);
  EXPECT_EQ(ledger.At(1).destinationSymbol, 17);
  EXPECT_EQ(ledger.At(3).type, 2);      // type 9 clamped to home to work
  EXPECT_EQ(ledger.At(3).driverId, 0);  // unknown old driver
  // The current odometer option is derived from the ledger after conversion, not copied from the
  // old file.
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kCurrentOdometer), ledger.EndOdometerOfLastActive());

  // The two trips Köln → Bonn give one standard destination with the later trip's values; the
  // struck trip and the trip without destination teach nothing.
  const auto& learned = ctx.document.standardTrips.Items();
  ASSERT_EQ(learned.size(), 1u);
  EXPECT_EQ(learned[0].startPlace, "Köln");
  // 2000 comes from trip 42's old distance 20000 divided by ten, so the later trip's values
  // replace those of trip 40.
  EXPECT_EQ(learned[0].distance, 2000);
  EXPECT_EQ(learned[0].purpose, "Kunde neu");
  EXPECT_EQ(learned[0].route, "A555");
  EXPECT_EQ(learned[0].note, "zweite");
  EXPECT_EQ(learned[0].destinationSymbol, 18);
  EXPECT_FALSE(learned[0].homeToWork);
}

TEST_F(LegacyConversionTest, TakeoverAtStartConvertsWithoutTheQuestion) {
  const std::string old = WriteOld("alt.km", OldLogbook());
  // Called directly with false, the conversion asks nothing and returns the new path, which is
  // then opened like any record file.
  const auto converted = ConvertLegacyLogbook(old, false, ctx.LegacyConversion());
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(*converted, dir.File("alt.km2"));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kLegacyOriginalKept});  // no question
  ASSERT_TRUE(ctx.document.Open(*converted, false));
  EXPECT_EQ(ctx.document.ledger.Count(), 4);
}

TEST_F(LegacyConversionTest, NewNameIsUniqueInTheFolder) {
  // An existing name that differs only in letter case still counts as taken, so the new logbook
  // moves on to "alt2.km2".
  std::ofstream(dir.File("ALT.KM2")) << "";
  const std::string old = WriteOld("alt.km", OldLogbook());
  ASSERT_TRUE(ctx.document.Open(old, true));
  EXPECT_EQ(ctx.document.Path(), dir.File("alt2.km2"));
  EXPECT_NE(ui.shown.at(0).text.find("'alt2.km2'"), std::string::npos);
}

// A kept original of an earlier conversion is never overwritten: the next free name is taken
// and named to the user.
TEST_F(LegacyConversionTest, AnEarlierKeptOriginalIsNeverOverwritten) {
  // With ".old" and ".1.old" already present, the original must go to ".2.old", and both earlier
  // files must keep their text.
  std::ofstream(dir.File("alt.km.old")) << "erste Aufbewahrung";
  std::ofstream(dir.File("alt.km.1.old")) << "zweite Aufbewahrung";
  const std::string content = OldLogbook();
  const std::string old = WriteOld("alt.km", content);
  const auto converted = ConvertLegacyLogbook(old, false, ctx.LegacyConversion());
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(FolderFiles(),
            (std::vector<std::string>{"alt.km.1.old", "alt.km.2.old", "alt.km.old", "alt.km2"}));
  std::ifstream first(dir.File("alt.km.old")), second(dir.File("alt.km.1.old"));
  std::string text;
  std::getline(first, text);
  EXPECT_EQ(text, "erste Aufbewahrung");
  std::getline(second, text);
  EXPECT_EQ(text, "zweite Aufbewahrung");
  std::ifstream kept(dir.File("alt.km.2.old"), std::ios::binary);
  // The kept original must hold the old content byte for byte.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
  ASSERT_EQ(ui.ShownIds(), std::vector<int>{msg::kLegacyOriginalKept});
  EXPECT_NE(ui.shown[0].text.find("'alt.km.2.old'"), std::string::npos) << ui.shown[0].text;
}

TEST_F(LegacyConversionTest, PasswordIsAskedUntilRightAndKeptInTheNewLogbook) {
  const std::string old = WriteOld("alt.km", OldLogbook("Geheim"));
  // The first answer is wrong and the second differs from "Geheim" only in case, so the check
  // ignores case and exactly two prompts are expected.
  ui.passwords = {"falsch", "GEHEIM"};
  ASSERT_TRUE(ctx.document.Open(old, true));
  EXPECT_EQ(ui.passwordAsked, (std::vector<std::string>{"alt.km", "alt.km"}));  // not again
  // The wrong-password message comes between the question and the kept-original message, one time
  // for the one wrong answer.
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kLegacyConvertQuestion, kWrongPassword,
                                             msg::kLegacyOriginalKept}));
  const std::string stored = ReadPasswordOfFile(ctx.files, ctx.document.Path());
  EXPECT_NE(stored, "geheim");  // kept as a hash, not as text
  EXPECT_TRUE(PasswordMatches(stored, "geheim"));
  EXPECT_FALSE(PasswordMatches(stored, "falsch"));
}

TEST_F(LegacyConversionTest, CancelLeavesTheOldFileAndThePreviousLogbook) {
  // The logbook opened before the attempt; a failed conversion must leave it open and leave its
  // file as the logbook file.
  const std::string previous = Create(true);
  const std::string old = WriteOld("alt.km", OldLogbook("Geheim"));
  const std::string content = OldLogbook("Geheim");
  struct Case {
    std::deque<int> answers;
    std::deque<std::string> passwords;
  } cases[] = {{{IDCANCEL}, {}}, {{IDOK}, {}}};  // the question, the password prompt
  for (auto& c : cases) {
    ui.answers = c.answers;
    ui.passwords = c.passwords;
    EXPECT_FALSE(ctx.document.Open(old, true));
    // Neither case may rename, rewrite or delete the old file, and no "alt.km2" may appear.
    EXPECT_EQ(test::ReadFileBytes(old), std::vector<std::uint8_t>(content.begin(), content.end()));
    EXPECT_FALSE(std::filesystem::exists(dir.File("alt.km2")));
    EXPECT_EQ(ctx.document.Path(), previous);
    EXPECT_EQ(ctx.files.LogbookFile.GetFileName(), previous);
  }
}

TEST_F(LegacyConversionTest, UnreadableOldFileShowsTheFileError) {
  // The question is asked before the file is read, so a missing file gives the question and then
  // the file error naming the path. No file is left in the folder.
  EXPECT_FALSE(ctx.document.Open(dir.File("fehlt.km"), true));
  ASSERT_EQ(ui.ShownIds(), (std::vector<int>{msg::kLegacyConvertQuestion, msg::kFileError}));
  EXPECT_NE(ui.shown[1].text.find(dir.File("fehlt.km")), std::string::npos);
  EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(LegacyConversionTest, WriteFailureMidWayLeavesTheOldFileAndNoNewLogbook) {
  // A separate context over a file system that can fail, so the fixture's own context is
  // untouched.
  test::FailingFileSystem fs;
  test::ScriptedInteraction failingUi;
  ApplicationContext failing(Environment(), failingUi, fs);
  const std::string old = WriteOld("alt.km", OldLogbook());
  const std::string content = OldLogbook();
  // A single write fails once more than twelve writes have been done, so the conversion breaks off
  // after some records exist and the later Open meets no failure.
  fs.FailOneWriteAfter(12);
  EXPECT_FALSE(failing.document.Open(old, true));
  EXPECT_GE(fs.writes(), 12);  // records had been written before the failure
  // Neither a partial "alt.km2" nor a renamed original may be left behind.
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"alt.km"});
  EXPECT_EQ(test::ReadFileBytes(old), std::vector<std::uint8_t>(content.begin(), content.end()));
  EXPECT_FALSE(failing.document.IsOpen());

  // Healed, the same file converts.
  EXPECT_TRUE(failing.document.Open(old, true));
  EXPECT_EQ(failing.document.ledger.Count(), 4);
}

// The old program wrote Windows-1252 and ended lines as its system did. Whatever the line ends
// and whether the texts are Windows-1252 or already UTF-8, the same logbook comes out in UTF-8.
TEST_F(LegacyConversionTest, OldEncodingAndEveryKindOfLineEndConvertAlike) {
  // Searching goes on after the inserted text, so a replacement that contains the searched text,
  // such as "\r\n" by "\r", is not scanned again.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
      text.replace(at, from.size(), to);
    return text;
  };
  // Swaps each UTF-8 character in the table for the single byte beside it, giving the file as the
  // old encoding would hold it.
  auto windows1252 = [&](std::string text) {
    for (const auto& [utf8, single] : {std::pair<std::string, std::string>{"ü", "\xFC"},
                                       {"ß", "\xDF"},
                                       {"Ö", "\xD6"},
                                       {"€", "\x80"}})
      text = replaced(text, utf8, single);
    return text;
  };
  const std::string utf8 = OldLogbook();
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"UTF-8, CR LF", utf8},
      {"UTF-8, LF", replaced(utf8, "\r\n", "\n")},
      {"UTF-8, CR", replaced(utf8, "\r\n", "\r")},
      {"Windows-1252, CR LF", windows1252(utf8)},
      {"Windows-1252, CR", replaced(windows1252(utf8), "\r\n", "\r")},
  };
  // Makes sure the Windows-1252 cases really differ from the UTF-8 input, or they would prove
  // nothing.
  ASSERT_NE(windows1252(utf8), utf8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case keeps the earlier cases' "alt.km2" and ".old" files from
    // changing the names chosen.
    test::TempDir folder;
    const std::string old = folder.File("alt.km");
    std::ofstream(old, std::ios::binary) << c.content;
    const auto converted = ConvertLegacyLogbook(old, false, ctx.LegacyConversion());
    ASSERT_TRUE(converted.has_value());
    ASSERT_TRUE(ctx.document.Open(*converted, false));
    EXPECT_EQ(ctx.document.ledger.Count(), 4);
    EXPECT_EQ(ctx.options.GetText(OptionKey::kOwner), "Jürgen Groß");
    EXPECT_EQ(ctx.document.drivers.NameAt(0), "Jürgen Groß");
  }
  // A lone byte of the old encoding among UTF-8 text: that line is read as Windows-1252.
  EXPECT_EQ(LegacyLineToUtf8("Gro\xDF \x80 5"), "Groß € 5");
  // Valid UTF-8 passes unchanged, so a line is read as the old encoding only when it is not valid
  // UTF-8.
  EXPECT_EQ(LegacyLineToUtf8("Groß € 5"), "Groß € 5");
}

// A file that yields no trip is no old logbook read correctly, and a pipe or a device is no file
// at all: the conversion fails with a message, writes nothing and renames nothing.
TEST_F(LegacyConversionTest, NoTripAndNoRegularFileConvertNothing) {
  const std::string text = WriteOld("text.km", "Dies ist keine Fahrtenbuchdatei.\n");
  LegacyFileWriter optionsOnly;
  optionsOnly.Row("OPTION", {"1", "-1", "HERSTELLER", "Opel"});
  const std::string options = WriteOld("optionen.km", optionsOnly.Content());
  const std::string pipe = dir.File("pipe.km");
  // A named pipe, which opens as a path but is no regular file.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string zero = dir.File("null.km");
  // A link to a device; reading it would never end, so it must be rejected as no regular file
  // before any reading.
  std::filesystem::create_symlink("/dev/zero", zero);
  struct Case {
    std::string path;
    int message;
  };
  // Text without rows and a file of options only both parse but yield no trip; the pipe and the
  // device fail as files.
  const Case cases[] = {{text, msg::kLegacyNoTrips},
                        {options, msg::kLegacyNoTrips},
                        {pipe, msg::kFileError},
                        {zero, msg::kFileError}};
  const auto before = FolderFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case, so only that case's single message is checked.
    ui.shown.clear();
    EXPECT_FALSE(ConvertLegacyLogbook(c.path, false, ctx.LegacyConversion()).has_value());
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message});
    EXPECT_NE(ui.shown.at(0).text.find(c.path), std::string::npos) << ui.shown.at(0).text;
    EXPECT_EQ(FolderFiles(), before);
    // symlink_status checks the path itself, so the link is seen as still in place rather than its
    // target, and nothing was renamed.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(c.path)));
  }
  // An empty old logbook is still an empty new one.
  const std::string empty = WriteOld("leer.km", "");
  // Unlike the text and options-only files above, an empty file converts instead of failing with
  // the no-trips message.
  EXPECT_TRUE(ConvertLegacyLogbook(empty, false, ctx.LegacyConversion()).has_value());
}

// Distances and odometer readings below zero cannot be stored: they become 0, and the message
// names the lines of the old file that held them.
TEST_F(LegacyConversionTest, NegativeDistancesAndOdometersBecomeZeroWithTheirLinesNamed) {
  LegacyFileWriter w;
  w.Row("OPTION", {"1", "-1", "HERSTELLER", "Opel"});
  w.Row("FAHRT", {"40", "-1", "", "0", "Köln|", "Bonn|", "", "", "0", "1000", "1000000",
                  "2012-03-01", "", "", "", "0"});
  w.Row("FAHRT", {"41", "-1", "", "0", "Bonn|", "Köln|", "", "", "0", "-1000", "1001000",
                  "2012-03-02", "", "", "", "0"});
  w.Row("EREIGNIS",
        {"30", "-1", "", "2012-03-05", "", "-5", "0", "100", "1900", "0", "", "", "0", ""});
  w.Row("FAHRT", {"42", "-1", "", "0", "Köln|", "Bonn|", "", "", "0", "1000", "-2000", "2012-03-03",
                  "", "", "", "0"});
  const std::string old = WriteOld("alt.km", w.Content());
  const auto converted = ConvertLegacyLogbook(old, false, ctx.LegacyConversion());
  ASSERT_TRUE(converted.has_value());
  // The clamped values are told first, then where the original was kept.
  ASSERT_EQ(ui.ShownIds(),
            (std::vector<int>{msg::kLegacyNegativeValues, msg::kLegacyOriginalKept}));
  EXPECT_NE(ui.shown[0].text.find("'alt.km'"), std::string::npos) << ui.shown[0].text;
  EXPECT_NE(ui.shown[0].text.find("Zeilen der alten Datei: 3, 4, 5"), std::string::npos)
      << ui.shown[0].text;
  ASSERT_TRUE(ctx.document.Open(*converted, false));
  // All three trips are kept; the negative values are set to 0 and no row is dropped.
  ASSERT_EQ(ctx.document.ledger.Count(), 3);
  int zeroDistances = 0, zeroOdometers = 0;
  for (const TripEntry& t : ctx.document.ledger.Entries()) {
    EXPECT_GE(t.distance, 0);
    EXPECT_GE(t.startOdometer, 0);
    zeroDistances += t.distance == 0;
    zeroOdometers += t.startOdometer == 0;
  }
  // Exactly one zero distance (trip 41) and one zero odometer (trip 42). Trip 40 keeps 100 and
  // 100000 after the division by ten.
  EXPECT_EQ(zeroDistances, 1);
  EXPECT_EQ(zeroOdometers, 1);
  // The receipt with the negative value is still converted.
  ASSERT_EQ(ctx.document.receipts.Count(), 1);
}

}  // namespace
}  // namespace odolux
