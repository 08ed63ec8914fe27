// The English language file shipped with the program: every German text of the string table,
// the dialog templates and the navigation menus has an English entry, and no entry breaks the
// placeholders that the program fills in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <regex>

#include "app/Localization.h"
#include "app/MainFrameModel.h"
#include "common/StringTable.h"
#include "common/Translation.h"

namespace odolux {
namespace {

constexpr int kEnglish = 2;
const std::string kLanguageFolder = std::string(ODOLUX_SOURCE_DIR) + "/resources/lang/";

const std::regex& Conversion() {
  static const std::regex re("%[-+ 0#]*[0-9]*(l|ll|h)?[a-zA-Z]");
  return re;
}

// Numbers, bare format patterns and bare markup ("<line>") read the same in every language.
bool NeedsTranslation(const std::string& text) {
  std::string rest = std::regex_replace(text, std::regex("<[^<>]*>"), "");
  rest = std::regex_replace(rest, Conversion(), "");
  for (unsigned char c : rest)
    if (c >= 0x80 || std::isalpha(c)) return true;
  return false;
}

std::vector<std::string> Conversions(const std::string& text) {
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), Conversion()), end; it != end; ++it)
    out.push_back(it->str());
  static const std::regex placeholder("\\[[A-Z]+\\]");
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
    out.push_back(it->str());
  return out;
}

// Captions and control texts of every dialog template, with the line feeds the file escapes.
std::vector<std::string> TemplateTexts() {
  std::vector<std::string> texts;
  const QDir dir(QString::fromStdString(std::string(ODOLUX_SOURCE_DIR) + "/resources/dialogs"));
  const QStringList files = dir.entryList({"*.ui"}, QDir::Files);
  EXPECT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QXmlStreamReader xml(&file);
    QString property;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("property")) {
        property = xml.attributes().value("name").toString();
      } else if (xml.name() == QLatin1String("string") &&
                 (property == "text" || property == "windowTitle" || property == "title")) {
        if (xml.attributes().value("notr") == QLatin1String("true")) continue;
        texts.push_back(xml.readElementText().toStdString());
      }
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString();
  }
  return texts;
}

class EnglishLanguageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table.LoadLanguageFile(kLanguageFolder + LanguageFileName(kEnglish), kEnglish));
  }
  // The German texts of `texts` that the English file does not translate.
  std::vector<std::string> Missing(const std::vector<std::string>& texts) const {
    std::vector<std::string> missing;
    for (const std::string& german : texts)
      if (NeedsTranslation(german) && !table.HasTranslation(german, kEnglish))
        missing.push_back(german);
    return missing;
  }
  TranslationTable table;
};

TEST_F(EnglishLanguageFile, TranslatesEveryTextOfTheStringTable) {
  std::vector<std::string> texts;
  for (const auto& [id, text] : StringTable::German().Entries()) texts.push_back(text);
  ASSERT_GT(texts.size(), 300u);
  EXPECT_EQ(Missing(texts), std::vector<std::string>{});
}

TEST_F(EnglishLanguageFile, TranslatesEveryCaptionAndControlTextOfTheDialogTemplates) {
  const std::vector<std::string> texts = TemplateTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(Missing(texts), std::vector<std::string>{});
}

TEST_F(EnglishLanguageFile, TranslatesTheNavigationMenus) {
  Localization german(StringTable::German());  // no language file: the German menus
  std::vector<std::string> texts;
  for (bool open : {true, false}) {
    for (const NavigationGroup& group : NavigationList(open, german)) {
      texts.push_back(group.title);
      for (const NavigationEntry& entry : group.entries) texts.push_back(entry.caption);
    }
  }
  EXPECT_EQ(Missing(texts), std::vector<std::string>{});
}

// A translation with other "%" conversions or "[PLACEHOLDERS]" than its German text would
// print garbage or lose a value when the program fills it in.
TEST_F(EnglishLanguageFile, KeepsTheConversionsAndPlaceholdersOfEveryText) {
  std::ifstream in(kLanguageFolder + LanguageFileName(kEnglish), std::ios::binary);
  std::string line;
  int items = 0;
  while (std::getline(in, line)) {
    if (line.rfind("item=", 0) != 0) continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string german = line.substr(5, tab - 5);
    const std::string english = line.substr(tab + 1);
    EXPECT_FALSE(english.empty()) << german;
    EXPECT_EQ(Conversions(english), Conversions(german)) << german;
    ++items;
  }
  EXPECT_EQ(static_cast<std::size_t>(items), table.Size());
}

}  // namespace
}  // namespace odolux
