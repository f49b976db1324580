/*
 * Checks how a job file sets the language and the passenger limit, and which texts and captions
 * follow from them. Most tests write a job file into a temporary folder, let the Language object
 * apply it, and then read texts from that object or look at the captions it handed to a recorder.
 * One object serves a whole test, so each job file acts on the state the earlier ones left, and
 * several tests rely on that. The filling of placeholders is tested by itself, and the last test
 * reads texts in a second thread while the language changes.
 */
#include "i18n/language.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/exchange/exchange_files.h"
#include "support/temp_folder.h"
#include "i18n/placeholders.h"

namespace kandrel {
namespace {

// Records the captions in the order they are set.
struct RecordingCaptions : CaptionTarget {
  // Holds copies, so the captions can still be compared after applyLanguage has returned.
  std::vector<std::pair<Caption, std::string>> set;
  void setCaption(const Caption& caption, const std::string& text) override {
    set.emplace_back(caption, text);
  }
};

class LanguageTest : public ::testing::Test {
 protected:
  // Applies a job file with the given content (nullptr: no job file) and returns what happened.
  Language::ApplyResult applyJobFile(const char* content) {
    // No file and an empty file are different cases: without a file the language stays as it was,
    // while an empty one chooses German. Removing a file that is not there is no error.
    if (content == nullptr) {
      std::filesystem::remove(folder_.file(exchange::kJobFile));
    } else {
      folder_.write(exchange::kJobFile, content);
    }
    // Cleared before each run, so the list holds the captions of this run only, and an empty list
    // means that none were set.
    captions_.set.clear();
    return language_.applyLanguage(captions_);
  }

  // Has to stand before language_, whose initializer asks it for the path: members are built in
  // the order they are declared.
  testing::TempFolder folder_;
  Language language_{folder_.path()};
  RecordingCaptions captions_;
};

// The composed entries take the current fadeIn text and the clock time (the table itself is
// checked in text_table_test.cpp).
TEST_F(LanguageTest, ComposedTextsTakeTheirValues) {
  // The small-symbol text quotes the caption of another button, so it has to change along with
  // that caption's language.
  applyJobFile("hof\r\ndeu");
  EXPECT_EQ(language_.text(TextKey::smallSymbol),
            "\"KDL einblenden\" Button durch kleines Symbol ersetzen");
  EXPECT_EQ(language_.textWith(TextKey::resetClock, "06:12:00"),
            "Stelle die Uhrzeit wieder auf 06:12:00 Uhr. Du kannst die Fahrt sonst nicht beenden!");
  applyJobFile("hof\r\neng");
  EXPECT_EQ(language_.text(TextKey::smallSymbol),
            "Replace \"Fade in KDL\" button with small symbol");
  EXPECT_EQ(language_.textWith(TextKey::resetClock, "06:12:00"),
            "Set the time on 06:12:00 again, otherwise you can not finish your tour!");
}

// The code "xyz" is unknown and gives the English message. Each sentence is compared whole,
// because port, reason and service stand at different places in each language.
TEST_F(LanguageTest, PortTextNamesThePortItsServiceAndWhyInEveryLanguage) {
  const struct {
    const char* job;
    const char* expected;
  } cases[] = {
      {"hof\r\nxyz",
       "KDL could not open port 4042 (address already in use: another program is using it). Until "
       "KDL is started again, the remote display (second screen) will not work."},
      {"hof\r\nesp",
       "KDL no pudo abrir el puerto 4042 (dirección ya en uso: otro programa lo está usando). "
       "Hasta "
       "que vuelvas a iniciar KDL, la pantalla remota (segunda pantalla) no funcionará."},
      {"hof\r\ndeu",
       "KDL konnte Port 4042 nicht öffnen (Adresse bereits in Gebrauch: ein anderes Programm "
       "belegt ihn). Bis KDL neu gestartet wird, funktioniert die Fernanzeige (zweiter "
       "Bildschirm) nicht."},
      {"hof\r\nfra",
       "KDL n'a pas pu ouvrir le port 4042 (adresse déjà utilisée : un autre programme "
       "l'utilise). Tant que KDL n'est pas relancé, l'affichage à distance (second écran) ne "
       "fonctionnera pas."},
  };
  for (const auto& c : cases) {
    applyJobFile(c.job);
    EXPECT_EQ(language_.portUnavailableText(4042, TextKey::remoteDisplayService,
                                            language_.text(TextKey::portInUse)),
              c.expected);
  }
  // The reason may be any text, such as an error message from the system. It goes in unchanged,
  // brackets included, while the sentence around it stays German.
  applyJobFile("hof\r\ndeu");
  EXPECT_EQ(
      language_.portUnavailableText(4040, TextKey::pluginFeedService, "Unknown error (10049)"),
      "KDL konnte Port 4040 nicht öffnen (Unknown error (10049)). Bis KDL neu gestartet "
      "wird, funktioniert das Simulator-Plugin (Live-Werte, Schäden und Befehle) nicht.");
}

// The third case guards the single pass: the first value itself contains "%2", and a second pass
// over the result would put "y" into the path. A percent sign without a digit after it is plain
// text.
TEST(PlaceholdersTest, FillsEachNumberedPlaceOnceInOnePass) {
  const struct {
    std::string_view text;
    std::initializer_list<std::string_view> values;
    std::string expected;
  } cases[] = {
      {"port %1, %2 stops", {"4042", "the display"}, "port 4042, the display stops"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1 holds %2", {"C:\\%2\\x", "y"}, "C:\\%2\\x holds y"},  // a value is never filled in again
      {"%1 and %3", {"a"}, "a and %3"},                          // no value: left as written
      {"100% sure, %", {"x"}, "100% sure, %"},
      {"", {"x"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fillPlaceholders(c.text, c.values), c.expected) << c.text;
}

// Under French and Spanish some texts read in English and others are translated, so the choice is
// made for each text and not for the language as a whole.
TEST_F(LanguageTest, MissingVersionsFallBackToEnglish) {
  applyJobFile("hof\r\nfra");
  EXPECT_EQ(language_.text(TextKey::menu), "Menu");
  EXPECT_EQ(language_.text(TextKey::high), "très");
  EXPECT_EQ(language_.text(TextKey::fadeOut), "Disparaître");
  EXPECT_EQ(language_.text(TextKey::showInstructions), "Voir mode d`emploi");
  // The sentence is English, but the caption quoted in it is the French one: the value filled in
  // comes from the current language even here.
  EXPECT_EQ(language_.text(TextKey::smallSymbol),
            "Replace \"Afficher KDL\" button with small symbol");
  // An empty value leaves nothing in its place, hence the two spaces in a row.
  EXPECT_EQ(language_.textWith(TextKey::resetClock, ""),
            "Set the time on  again, otherwise you can not finish your tour!");

  applyJobFile("hof\r\nesp");
  EXPECT_EQ(language_.text(TextKey::fadeIn), "Fade in KDL");
  EXPECT_EQ(language_.text(TextKey::smallSymbol),
            "Replace \"Fade in KDL\" button with small symbol");
  EXPECT_EQ(language_.text(TextKey::crash), "Crash!");
  EXPECT_EQ(language_.text(TextKey::menu), "Menú");
  EXPECT_EQ(language_.text(TextKey::clockLinePlaceholder), "14:38:02Delay: -1,90 km/h");
}

TEST_F(LanguageTest, JobFileChoosesTheLanguage) {
  const struct {
    const char* content;
    const char* code;
    LanguageChoice choice;
  } cases[] = {
      {"", "deu", LanguageChoice::german},
      {"hof.hof", "deu", LanguageChoice::german},
      {"hof.hof\r\n", "deu", LanguageChoice::german},
      {"hof.hof\r\n\r\n", "", LanguageChoice::english},  // an empty line 1
      {"hof.hof\r\n\r\n30", "", LanguageChoice::english},
      {"hof.hof\r\nDEU", "DEU", LanguageChoice::english},
      {"hof.hof\r\ndeu ", "deu ", LanguageChoice::english},
      {"hof.hof\nesp\n", "esp", LanguageChoice::spanish},
      {"hof.hof\rfra", "fra", LanguageChoice::french},
      {"hof.hof\r\nita", "ita", LanguageChoice::english},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(applyJobFile(c.content), Language::ApplyResult::captionsSet) << c.content;
    EXPECT_EQ(language_.languageCode(), c.code) << c.content;
    EXPECT_EQ(language_.choice(), c.choice) << c.content;
  }
}

// Before any job file the code is empty and the texts are English. Once German and the limit 40
// are set, a missing file leaves both alone, and the captions are still set each time.
TEST_F(LanguageTest, WithoutJobFileEverythingStaysAndCaptionsAreSetAnyway) {
  EXPECT_EQ(applyJobFile(nullptr), Language::ApplyResult::captionsSet);
  EXPECT_EQ(language_.languageCode(), "");
  EXPECT_EQ(language_.text(TextKey::fadeIn), "Fade in KDL");
  EXPECT_EQ(captions_.set.size(), kCaptions.size());

  applyJobFile("hof\r\ndeu\r\n40");
  EXPECT_EQ(applyJobFile(nullptr), Language::ApplyResult::captionsSet);
  EXPECT_EQ(language_.languageCode(), "deu");
  EXPECT_EQ(language_.passengerLimit(), 40);
}

TEST_F(LanguageTest, CaptionsAreSetInTableOrderWithTheCurrentTexts) {
  applyJobFile("hof\r\ndeu");
  // An ASSERT, because the loop below indexes the recorded captions by the length of the table.
  ASSERT_EQ(captions_.set.size(), kCaptions.size());
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    EXPECT_EQ(captions_.set[i].first.key, kCaptions[i].key) << i;
    EXPECT_EQ(captions_.set[i].second, language_.text(kCaptions[i].key)) << i;
  }
  // The loop would accept any order the table has. These fixed positions pin the order itself at
  // three places.
  EXPECT_EQ(captions_.set[0].second, "IBIS Codes");
  EXPECT_EQ(captions_.set[21].second, "\"KDL einblenden\" Button durch kleines Symbol ersetzen");
  EXPECT_EQ(captions_.set[25].second, "Unfall!");
}

// The messages naming a value have a version of their own in each of the four languages and hold
// the value where the text has its place for it.
TEST_F(LanguageTest, MessagesNamingAValueSpeakEveryLanguage) {
  // Kept across all four languages: a message that was seen before means that a language repeats
  // another's wording.
  std::set<std::string> seen;
  for (const char* code : {"eng", "esp", "deu", "fra"}) {
    // The joined string is a temporary that lives until the call has returned, so the pointer
    // stays valid while the file is written.
    applyJobFile((std::string("hof\r\n") + code).c_str());
    // The order matters: the checks below find each message by its index and look for the value
    // given here.
    const std::vector<std::string> messages = {
        language_.errorText("disk full"),
        language_.textWith(TextKey::hofFileDamaged, "17"),
        language_.textWith(TextKey::timetableMissing, "/Texture/plan.bmp"),
        language_.textWith(TextKey::pictureUnreadable, "/Texture/plan.bmp"),
        language_.textWith(TextKey::noDataSince, "14:38:02"),
        language_.textWith(TextKey::fileStuck, "/kdl/closenow"),
        language_.textWith(TextKey::hotkeyTaken, "Ctrl+Alt+K"),
        language_.textWith(TextKey::hotkeyUnusable, "Shift+K"),
    };
    for (const std::string& message : messages) {
      // "Error:" is the same word in English and Spanish.
      const bool ownVersion = seen.insert(message).second || message == "Error: disk full";
      EXPECT_TRUE(ownVersion) << code << ": " << message;
      // A placeholder still in the text would mean that the value was not filled in.
      EXPECT_EQ(message.find("%1"), std::string::npos) << code << ": " << message;
    }
    EXPECT_NE(messages[0].find("disk full"), std::string::npos) << code;
    EXPECT_NE(messages[1].find("17"), std::string::npos) << code;
    EXPECT_NE(messages[2].find("/Texture/plan.bmp"), std::string::npos) << code;
    EXPECT_NE(messages[3].find("/Texture/plan.bmp"), std::string::npos) << code;
    EXPECT_NE(messages[4].find("14:38:02"), std::string::npos) << code;
    EXPECT_NE(messages[5].find("/kdl/closenow"), std::string::npos) << code;
    EXPECT_NE(messages[6].find("Ctrl+Alt+K"), std::string::npos) << code;
    EXPECT_NE(messages[7].find("Shift+K"), std::string::npos) << code;
  }
  applyJobFile("hof\r\ndeu");
  EXPECT_EQ(language_.errorText("disk full"), "Fehler: disk full");
  applyJobFile("hof\r\neng");
  EXPECT_EQ(language_.textWith(TextKey::timetableMissing, "/T/x.bmp"),
            "/T/x.bmp does not exist!\n\nYou haven't set your timetable yet!");
}

TEST_F(LanguageTest, PassengerLimitComesFromLineTwo) {
  EXPECT_EQ(language_.passengerLimit(), 0);
  applyJobFile("hof\r\ndeu\r\n85\r\n6");
  EXPECT_EQ(language_.passengerLimit(), 85);
  applyJobFile("hof\r\ndeu");  // no line 2: the limit stays
  EXPECT_EQ(language_.passengerLimit(), 85);
}

TEST_F(LanguageTest, LineTwoThatIsNoWholeNumberStopsBeforeTheCaptions) {
  applyJobFile("hof\r\ndeu\r\n85");
  EXPECT_EQ(applyJobFile("hof\r\nfra\r\nviele"), Language::ApplyResult::passengerLimitInvalid);
  EXPECT_EQ(language_.languageCode(), "fra");
  EXPECT_EQ(language_.passengerLimit(), 85);
  EXPECT_TRUE(captions_.set.empty());
}

// The reader thread asks for texts while the user-interface thread changes the language.
TEST_F(LanguageTest, TextsMayBeReadWhileTheLanguageChanges) {
  // Atomic because both threads use it: the main thread writes it while the reader tests it.
  std::atomic<bool> running{true};
  std::thread reader([&] {
    while (running.load()) {
      const std::string text = language_.textWith(TextKey::resetClock, "10:00:00");
      // Each text has to be one whole version, whichever language is set at that moment. Before
      // the first job file it is the English one.
      EXPECT_TRUE(text.starts_with("Set the time") || text.starts_with("Stelle")) << text;
    }
  });
  // Switches 50 times between German and Spanish, so that changes fall into the reader's calls.
  for (int i = 0; i < 50; ++i) applyJobFile(i % 2 == 0 ? "hof\r\ndeu" : "hof\r\nesp");
  // Has to come before the join, which would otherwise wait forever. The join in turn keeps the
  // reader from using language_ after the fixture is gone.
  running = false;
  reader.join();
}

}  // namespace
}  // namespace kandrel
