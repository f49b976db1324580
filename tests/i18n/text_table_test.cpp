// The one table of texts (src/i18n/texts.json): complete in every language, the same placeholders
// in each, and whole in what the build made of it: the program's table, the pages' script and the
// installer's LangStrings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/language_table.h"

namespace kandrel {
namespace {

using nlohmann::json;

// Read as binary so that line ends stay as they are in the file, which the searches for "\n" below
// depend on. A file that cannot be opened fails the test and reads as empty text.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Parsed on the first call and kept until the program ends, so references into it stay valid.
const json& table() {
  static const json parsed = json::parse(fileText(KANDREL_TEXTS_JSON));
  return parsed;
}

std::vector<std::string> languages() { return table().at("languages"); }

struct Row {
  std::string key;
  std::vector<std::string> texts;  // in the order of languages(); a missing cell reads as empty
};

// Puts the rows of all sections of a group into one list, in the order of the file. Cell 0 of a
// row is its key and cell i the text in language i, counted from 1. A group that is not in the
// table makes at() throw.
std::vector<Row> rowsOf(const std::string& group) {
  std::vector<Row> rows;
  for (const json& section : table().at(group)) {
    for (const json& cells : section.at("texts")) {
      Row row{cells.at(0), {}};
      for (std::size_t i = 1; i <= languages().size(); ++i) {
        // A cell that is there but holds no string, such as null, counts as missing too.
        const bool present = i < cells.size() && cells[i].is_string();
        row.texts.push_back(present ? cells[i].get<std::string>() : "");
      }
      rows.push_back(row);
    }
  }
  return rows;
}

// What a text leaves to be filled in: "%1" in the program's and the pages' texts; "$1",
// "$INSTDIR", "$\r" and the like in the installer's.
std::multiset<std::string> placeholdersOf(const std::string& text, const std::string& group) {
  // Takes one digit only: "%12" is found as "%1".
  static const std::regex numbered("%[0-9]");
  static const std::regex nsis(R"(\$(\\.|[A-Za-z_0-9]+))");
  // A multiset ignores the order but counts repeats: a translation may put "%2" before "%1", but
  // may not use "%1" twice where the English text has it once.
  std::multiset<std::string> found;
  const std::regex& pattern = group == "installer" ? nsis : numbered;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert(it->str());
  }
  return found;
}

// These names are keys in the table, and placeholdersOf compares with "installer" to choose its
// pattern.
const char* const kGroups[] = {"program", "pages", "installer"};

TEST(TextTableTest, EveryRowHasATextInEveryLanguageWithTheEnglishPlaceholders) {
  // The order matters as well as the set: the loop takes texts[0] as the English text the others
  // are measured by, so the test stops here if it differs.
  ASSERT_EQ(languages(), (std::vector<std::string>{"en", "es", "de", "fr"}));
  for (const std::string group : kGroups) {
    // New for each group: a key may stand in two groups, but not twice in one.
    std::set<std::string> keys;
    for (const Row& row : rowsOf(group)) {
      EXPECT_TRUE(keys.insert(row.key).second) << group << ": " << row.key << " stands twice";
      const std::multiset<std::string> english = placeholdersOf(row.texts[0], group);
      for (std::size_t i = 0; i < row.texts.size(); ++i) {
        const std::string where = group + ": " + row.key + " in " + languages()[i];
        EXPECT_FALSE(row.texts[i].empty()) << where << " has no text";
        EXPECT_EQ(placeholdersOf(row.texts[i], group), english) << where << ": " << row.texts[i];
      }
    }
  }
}

TEST(TextTableTest, TheProgramsTableHoldsTheProgramRowsInTheirOrder) {
  const std::vector<Row> rows = rowsOf("program");
  // Stops here when the numbers differ, because the loop uses the row number as an index into
  // kTextTable.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kTextKeyCount));
  const std::map<std::string, LanguageChoice> choiceOf = {{"en", LanguageChoice::english},
                                                          {"es", LanguageChoice::spanish},
                                                          {"de", LanguageChoice::german},
                                                          {"fr", LanguageChoice::french}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The row number is taken as the TextKey value, so a row moved or added in the JSON file alone
    // fails here, at the first key that no longer fits.
    const auto key = static_cast<TextKey>(i);
    EXPECT_EQ(kTextTable[i].key, key) << rows[i].key;
    for (std::size_t column = 0; column < languages().size(); ++column) {
      EXPECT_EQ(tableText(key, choiceOf.at(languages()[column])), rows[i].texts[column])
          << rows[i].key << " in " << languages()[column];
    }
  }
}

TEST(TextTableTest, ThePagesScriptHoldsEveryPagesRow) {
  const std::string script = fileText(std::string(KANDREL_TEXTS_DIR) + "/texts.js");
  std::smatch match;
  // The dot does not match a line end, so the whole list of languages has to stand on one line.
  ASSERT_TRUE(std::regex_search(script, match, std::regex("\nconst languages = (\\[.*\\]);\n")));
  EXPECT_EQ(json::parse(match[1].str()), table().at("languages"));
  std::map<std::string, json> served;
  // An entry is a line of its own: two spaces, the key, a colon, the array and a comma. The array
  // is then parsed as JSON, which needs double quotes around its texts.
  static const std::regex entry("^  ([A-Za-z0-9]+): (\\[.*\\]),$");
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, entry)) served[match[1].str()] = json::parse(match[2].str());
  }
  const std::vector<Row> rows = rowsOf("pages");
  // Compared before the loop, because served[row.key] adds an entry for a key that is missing.
  // That entry is null and so fails against the row's texts. Together the two checks rule out
  // extra entries as well as missing ones.
  EXPECT_EQ(served.size(), rows.size());
  for (const Row& row : rows) EXPECT_EQ(served[row.key], json(row.texts)) << row.key;
}

TEST(TextTableTest, TheInstallerFileHoldsEveryInstallerRowInEveryLanguage) {
  const std::string strings = fileText(std::string(KANDREL_TEXTS_DIR) + "/installer-texts.nsh");
  const std::map<std::string, std::string> nsisName = {
      {"en", "ENGLISH"}, {"es", "SPANISH"}, {"de", "GERMAN"}, {"fr", "FRENCH"}};
  for (const Row& row : rowsOf("installer")) {
    for (std::size_t i = 0; i < row.texts.size(); ++i) {
      // The line ends on both sides make this match a whole line only, so a text that goes on
      // after the expected one is not accepted. The row's text has to stand in the installer's
      // file exactly as it does in the table.
      const std::string line = "\nLangString " + row.key + " ${LANG_" +
                               nsisName.at(languages()[i]) + "} \"" + row.texts[i] + "\"\n";
      EXPECT_NE(strings.find(line), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace kandrel
