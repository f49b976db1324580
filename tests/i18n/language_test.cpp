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
  std::vector<std::pair<Caption, std::string>> set;
  void setCaption(const Caption& caption, const std::string& text) override {
    set.emplace_back(caption, text);
  }
};

class LanguageTest : public ::testing::Test {
 protected:
  // Applies a job file with the given content (nullptr: no job file) and returns what happened.
  Language::ApplyResult applyJobFile(const char* content) {
    if (content == nullptr) {
      std::filesystem::remove(folder_.file(exchange::kJobFile));
    } else {
      folder_.write(exchange::kJobFile, content);
    }
    captions_.set.clear();
    return language_.applyLanguage(captions_);
  }

  testing::TempFolder folder_;
  Language language_{folder_.path()};
  RecordingCaptions captions_;
};

TEST_F(LanguageTest, EveryGermanTextMatchesTheTable) {
  applyJobFile("hof\r\ndeu");
  const struct {
    std::string (Language::*text)() const;
    const char* expected;
  } cases[] = {
      {&Language::nextStopText, "Nächster Halt:"},
      {&Language::destinationLabelText, "Ziel:"},
      {&Language::passengersText, "Fahrgäste:"},
      {&Language::temperatureInsideText, "Temperatur innen:"},
      {&Language::temperatureOutsideText, "Temperatur außen:"},
      {&Language::delayText, "Abweichung vom Fahrplan:"},
      {&Language::ibisCodesText, "IBIS Codes"},
      {&Language::destinationCodeColumnText, "Ziel-Code"},
      {&Language::destinationColumnText, "Ziel"},
      {&Language::lineColumnText, "Linie"},
      {&Language::routeColumnText, "Route"},
      {&Language::startColumnText, "Start"},
      {&Language::startingSimulatorText, "KDL startet jetzt OMSI."},
      {&Language::pressStartText,
       "Es wird bereits alles richtig eingestellt. Klicke einfach in OMSI auf \"Start!\""},
      {&Language::finishTourText, "Fahrt abschließen"},
      {&Language::showTimetableText, "Fahrplan anzeigen"},
      {&Language::showInstructionsText, "Auftrag ansehen"},
      {&Language::temperaturePlaceholderText, "Temperatur innen: 15 °C\\nTemperatur außen: 0 °C"},
      {&Language::clockLinePlaceholderText, "14:38:02          Verspätung: -1,9          0 km/h"},
      {&Language::passengerLinePlaceholderText,
       "Anzahl Fahrgäste: 0     Nächste Haltestelle: Nürtingen ZOB     Endhaltestelle: Nürtingen "
       "ZOB"},
      {&Language::settingsText, "Einstellungen"},
      {&Language::fadeOutText, "Ausblenden"},
      {&Language::destinationCodesText, "Zielcodes"},
      {&Language::transparencyText, "Transparenz"},
      {&Language::updateRateText, "Aktualisierungsrate der angezeigten Daten:"},
      {&Language::lowText, "niedrig"},
      {&Language::highText, "hoch"},
      {&Language::fadeInText, "KDL einblenden"},
      {&Language::stopRequestText, "Haltewunsch"},
      {&Language::minimizeSimulatorText, "Minimiere OMSI..."},
      {&Language::noEvaluationText,
       "...wenn du die Fahrt abgeschlossen hast, aber keine Auswertung erscheint."},
      {&Language::smallSymbolText, "\"KDL einblenden\" Button durch kleines Symbol ersetzen"},
      {&Language::crashText, "Unfall!"},
      {&Language::damagesText, "Schäden"},
      {&Language::notYourFaultText,
       "Du warst an diesem Unfall nicht schuld und musst deshalb auch nicht die Polizei rufen.\r"
       "OMSI wird zwar behaupten, dass du Fahrerflucht begangen hast, der KDL wird dir diese "
       "allerdings nicht anrechnen,\ralso keine Punkte für die Fahrerflucht abziehen.\r"
       "Leider bewertet OMSI trotzdem deinen Fahrstil schlechter, durch diesen Unfall :("},
      {&Language::breakText, "Pause"},
      {&Language::secondsText, "Sekunden"},
      {&Language::noMoreBreakText, "Du kannst nicht länger Pause machen."},
      {&Language::menuText, "Menü"},
      {&Language::firewallErrorText,
       "Es konnte keine Firewall-Ausnahme erstellt werden! Starte die Software als Administrator. "
       "Wenn die Verbindung nicht funktioniert, musst du selbst eine Firewall-Ausnahme erstellen."},
      {&Language::setScheduleText, "Stelle deinen Fahrplan in OMSI ein."},
      {&Language::scheduleLineText, "Linie"},
      {&Language::scheduleBlockText, "Umlauf"},
      {&Language::scheduleStartTimeText, "Startuhrzeit"},
      {&Language::scheduleSetClickText, "Fahrplan eingestellt?\rDann klicke hier."},
      {&Language::collisionWarningText,
       "Wirklich Kollisionen mit KI ausschalten? Du bekommst dafür 50 % weniger Lohn!"},
      {&Language::showDelayText, "Abweichung vom Fahrplan anzeigen"},
      {&Language::showSpeedText, "Geschwindigkeit anzeigen"},
      {&Language::finishFirstText,
       "Du musst erst deine Schicht fahren. Wenn die OMSI Fahrplanauswertung nicht erschienen ist, "
       "musst du den OMSI Fahrplan manuell beenden (im Alt Menü)."},
      {&Language::unsupportedBuildText,
       "Diese OMSI-Version wird nicht unterstützt: KDL braucht OMSI 2.3.004. KDL schaut nur zu und "
       "ändert nichts in OMSI."},
      {&Language::pluginFeedServiceText, "das Simulator-Plugin (Live-Werte, Schäden und Befehle)"},
      {&Language::toolFeedServiceText,
       "die Abfrage für lokale Programme (Position und Fahrerakte)"},
      {&Language::remoteDisplayServiceText, "die Fernanzeige (zweiter Bildschirm)"},
      {&Language::browserCockpitServiceText, "das Browser-Cockpit (Handys und Tablets)"},
      {&Language::cockpitText, "Cockpit"},
      {&Language::cockpitPairingCodeText, "Kopplungscode"},
      {&Language::cockpitNewCodeText, "Neuer Code"},
      {&Language::cockpitForgetDevicesText, "Gekoppelte Geräte vergessen"},
      {&Language::cockpitPairingPausedText,
       "Koppeln ist angehalten: Es wurden zu viele falsche Codes eingegeben. Erzeuge einen neuen "
       "Code, um ein Gerät zu koppeln."},
  };
  // Entries read through text() alone; German keeps the captions' design texts. The port text
  // takes its port, service and reason; it is checked on its own.
  const struct {
    TextKey key;
    const char* expected;
  } keyed[] = {
      {TextKey::portInUse, "Adresse bereits in Gebrauch: ein anderes Programm belegt ihn"},
      {TextKey::portAccessDenied,
       "Zugriff verweigert: ein anderes Programm oder das System hält ihn für sich"},
      {TextKey::errorPrefix, "Fehler:"},
      {TextKey::hofFileDamaged,
       "Die Hof-Datei ist in Zeile %1 beschädigt: nur die Zeilen davor sind aufgeführt."},
      {TextKey::timetableMissing,
       "%1 existiert nicht!\n\nDu hast deinen Fahrplan noch nicht eingestellt!"},
      {TextKey::pictureUnreadable, "%1 ist kein Bild, das angezeigt werden kann!"},
      {TextKey::barPosition, "Position der Leiste:"},
      {TextKey::aiCollisionsOff, "Kollisionen mit KI deaktivieren"},
      {TextKey::minimap, "Minimap"},
      {TextKey::destinationGridCodeColumn, "Ziel-Code"},
      {TextKey::destinationGridNameColumn, "Ziel"},
      {TextKey::noDataSince, "Keine Daten vom Simulator seit %1"},
      {TextKey::fileStuck,
       "%1 kann nicht gelöscht werden. Kandrel hat einmal darauf reagiert und wartet, bis die "
       "Datei weg ist."},
      {TextKey::remoteDeviceAsks, "Ein entferntes Gerät unter %1 möchte sich verbinden."},
      {TextKey::browserAsks, "Ein Browser unter %1 möchte sich mit dem Cockpit koppeln."},
      {TextKey::remoteDeviceKind, "entferntes Gerät"},
      {TextKey::browserKind, "Browser"},
      {TextKey::allow, "Erlauben"},
      {TextKey::refuse, "Ablehnen"},
      {TextKey::forget, "Vergessen"},
      {TextKey::pairedBrowsers, "Gekoppelte Browser"},
      {TextKey::allowedRemoteDevices, "Erlaubte entfernte Geräte"},
      {TextKey::askingToConnect, "Möchten sich verbinden"},
      {TextKey::pairedSinceLastSeen, "seit %1, zuletzt gesehen %2"},
      {TextKey::askingSince, "fragt seit %1"},
      {TextKey::noDevices, "Keine"},
      {TextKey::allowEveryDevice, "Alle Geräte im Netzwerk erlauben"},
      {TextKey::neverAskForDevices, "Nie fragen, unbekannte Geräte ablehnen"},
      {TextKey::devicesAskToConnect, "%1 Geräte möchten sich verbinden: Menü → Cockpit"},
      {TextKey::allowEveryDeviceMeaning,
       "Dann darf jedes Gerät in deinem Netzwerk ohne Nachfrage die Fernanzeige nutzen: die Werte "
       "des Busses lesen, Fahrkarten verkaufen, Geld nehmen und Türen öffnen."},
      {TextKey::overlayTitle, "Stream-Overlay"},
      {TextKey::overlayCopy, "Kopieren"},
      {TextKey::overlayUsage,
       "Füge diese Adresse in deiner Streaming-Software (OBS oder einer anderen) als Browserquelle "
       "hinzu: Auf diesem Computer ist kein Koppeln nötig."},
      {TextKey::hotkey, "Tastenkürzel aus/ein:"},
      {TextKey::hotkeyTaken,
       "Ein anderes Programm benutzt das Tastenkürzel %1 schon, daher kann es KDL nicht aus- und "
       "einblenden. Die Buttons funktionieren wie bisher; in den Einstellungen kannst du ein "
       "anderes Tastenkürzel wählen."},
      {TextKey::hotkeyUnusable,
       "%1 kann kein Tastenkürzel sein: halte Strg, Alt oder die Windows-Taste und drücke einen "
       "Buchstaben, eine Ziffer oder F1 bis F24."},
      {TextKey::cockpitAddressChoice, "Adresse für Handys und Tablets:"},
      {TextKey::cockpitAddressHint,
       "Nach dem Scannen passiert nichts? Wähle die Adresse des Netzwerks, in dem dein Handy ist, "
       "nicht die eines VPN oder einer virtuellen Maschine."},
      {TextKey::openLogFolder, "Protokollordner öffnen"},
      {TextKey::copyDiagnostics, "Diagnose kopieren"},
      {TextKey::diagnosticsCopied,
       "Die Diagnose ist in der Zwischenablage: Füge sie in deine Nachricht an den ein, der dir "
       "hilft (Strg+V). Sie enthält keinen Kopplungscode."},
      {TextKey::programFolderNotWritable,
       "Kandrel kann nicht in seinen Ordner %1 schreiben, in dem es die Dateien des Auftrags, "
       "seine Einstellungen, die Tourberichte und sein Protokoll ablegt. Installiere Kandrel mit "
       "seinem Installationsprogramm in den Ordner des Simulators oder gib deinem Windows-Benutzer "
       "das Recht, diesen Ordner zu ändern (Eigenschaften des Ordners, Sicherheit), und starte "
       "Kandrel dann neu."},
      {TextKey::tourReport, "Tourbericht"},
      {TextKey::reportLine, "Linie"},
      {TextKey::reportTour, "Umlauf"},
      {TextKey::reportDate, "Datum"},
      {TextKey::reportDrivingTime, "Fahrzeit"},
      {TextKey::reportStopsServed, "Bediente Haltestellen"},
      {TextKey::reportPunctuality, "Pünktlichkeit"},
      {TextKey::reportWithinOneMinute, "Innerhalb ±1 min"},
      {TextKey::reportWithinThreeMinutes, "Innerhalb ±3 min"},
      {TextKey::reportLargestDelay, "Größte Abweichung: %1 min an %2"},
      {TextKey::reportStop, "Haltestelle"},
      {TextKey::reportClock, "Uhrzeit"},
      {TextKey::reportDelayMinutes, "Abweichung (min)"},
      {TextKey::reportSpeed, "Geschwindigkeit (km/h)"},
      {TextKey::reportPassengers, "Fahrgäste"},
      {TextKey::reportEvents, "Ereignisse"},
      {TextKey::reportEvent, "Ereignis"},
      {TextKey::reportNoStops, "Noch keine Haltestelle erreicht."},
      {TextKey::eventStopReached, "Haltestelle erreicht: %1"},
      {TextKey::eventCollision, "Kollision (%1): %2"},
      {TextKey::eventCameraFlash, "Blitzer: %1 km/h bei erlaubten %2 km/h"},
      {TextKey::eventCommandSold, "Verkauft: %1"},
      {TextKey::eventPluginSilent, "Plugin schweigt"},
      {TextKey::eventPluginBack, "Plugin wieder da"},
      {TextKey::eventResumed, "Kandrel neu gestartet, Aufzeichnung läuft weiter"},
      {TextKey::eventFinished, "Auftrag abgeschlossen"},
      {TextKey::eventEnded, "Kandrel beendet; die Aufzeichnung geht beim nächsten Start weiter"},
      {TextKey::eventInterrupted,
       "Ohne Abschluss beendet: Kandrel wurde gestoppt (abgebrochen, oder der PC ging aus)"},
      {TextKey::reportLogbookLink, "Alle Fahrten (Fahrtenbuch)"},
      {TextKey::logbook, "Fahrtenbuch"},
      {TextKey::logbookDrives, "Fahrten"},
      {TextKey::logbookPunctuality,
       "Pünktlichkeit über die Fahrten (Haltestellen innerhalb ±3 min, %)"},
      {TextKey::logbookLines, "Linien"},
      {TextKey::logbookMeanPunctuality, "Mittel innerhalb ±3 min"},
      {TextKey::logbookBestDrive, "Beste Fahrt"},
      {TextKey::logbookWorstDrive, "Schlechteste Fahrt"},
      {TextKey::logbookLargestDelay, "Größte Abweichung (min)"},
      {TextKey::logbookCollisions, "Kollisionen"},
      {TextKey::logbookCameraFlashes, "Blitzer"},
      {TextKey::logbookTicketsSold, "Verkaufte Fahrscheine"},
      {TextKey::logbookNoDrives, "Noch keine Fahrt aufgezeichnet."},
      {TextKey::logbookSpreadsheet, "Das Fahrtenbuch für Tabellenprogramme (CSV)"},
      {TextKey::exclusiveFullScreen,
       "OMSI 2 läuft im exklusiven Vollbild, in dem kein anderes Fenster gezeigt werden kann. "
       "Nutze den Fenstermodus oder entferne den Haken bei 'Vollbildoptimierungen deaktivieren' "
       "für Omsi.exe."},
      {TextKey::resetPosition, "Position zurücksetzen"},
  };
  EXPECT_EQ(std::size(cases) + std::size(keyed), static_cast<std::size_t>(kTextKeyCount) - 1);
  for (const auto& c : cases) EXPECT_EQ((language_.*c.text)(), c.expected);
  for (const auto& c : keyed) EXPECT_EQ(language_.text(c.key), c.expected);
  EXPECT_EQ(language_.resetClockText("06:12:00"),
            "Stelle die Uhrzeit wieder auf 06:12:00 Uhr. Du kannst die Fahrt sonst nicht beenden!");
}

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
  applyJobFile("hof\r\ndeu");
  EXPECT_EQ(
      language_.portUnavailableText(4040, TextKey::pluginFeedService, "Unknown error (10049)"),
      "KDL konnte Port 4040 nicht öffnen (Unknown error (10049)). Bis KDL neu gestartet "
      "wird, funktioniert das Simulator-Plugin (Live-Werte, Schäden und Befehle) nicht.");
}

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

TEST_F(LanguageTest, TableRowsStandInKeyOrder) {
  for (int i = 0; i < kTextKeyCount; ++i) {
    EXPECT_EQ(static_cast<int>(kTextTable[static_cast<std::size_t>(i)].key), i);
  }
}

TEST_F(LanguageTest, MissingVersionsFallBackToEnglish) {
  applyJobFile("hof\r\nfra");
  EXPECT_EQ(language_.menuText(), "Menu");
  EXPECT_EQ(language_.highText(), "très");
  EXPECT_EQ(language_.fadeOutText(), "Disparaître");
  EXPECT_EQ(language_.showInstructionsText(), "Voir mode d`emploi");
  EXPECT_EQ(language_.smallSymbolText(), "Replace \"Afficher KDL\" button with small symbol");
  EXPECT_EQ(language_.resetClockText(""),
            "Set the time on  again, otherwise you can not finish your tour!");

  applyJobFile("hof\r\nesp");
  EXPECT_EQ(language_.fadeInText(), "Fade in KDL");
  EXPECT_EQ(language_.smallSymbolText(), "Replace \"Fade in KDL\" button with small symbol");
  EXPECT_EQ(language_.crashText(), "Crash!");
  EXPECT_EQ(language_.menuText(), "Menú");
  EXPECT_EQ(language_.clockLinePlaceholderText(), "14:38:02Delay: -1,90 km/h");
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

TEST_F(LanguageTest, WithoutJobFileEverythingStaysAndCaptionsAreSetAnyway) {
  EXPECT_EQ(applyJobFile(nullptr), Language::ApplyResult::captionsSet);
  EXPECT_EQ(language_.languageCode(), "");
  EXPECT_EQ(language_.fadeInText(), "Fade in KDL");
  EXPECT_EQ(captions_.set.size(), kCaptions.size());

  applyJobFile("hof\r\ndeu\r\n40");
  EXPECT_EQ(applyJobFile(nullptr), Language::ApplyResult::captionsSet);
  EXPECT_EQ(language_.languageCode(), "deu");
  EXPECT_EQ(language_.passengerLimit(), 40);
}

TEST_F(LanguageTest, CaptionsAreSetInTableOrderWithTheCurrentTexts) {
  applyJobFile("hof\r\ndeu");
  ASSERT_EQ(captions_.set.size(), kCaptions.size());
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    EXPECT_EQ(captions_.set[i].first.key, kCaptions[i].key) << i;
    EXPECT_EQ(captions_.set[i].second, language_.text(kCaptions[i].key)) << i;
  }
  EXPECT_EQ(captions_.set[0].second, "IBIS Codes");
  EXPECT_EQ(captions_.set[21].second, "\"KDL einblenden\" Button durch kleines Symbol ersetzen");
  EXPECT_EQ(captions_.set[25].second, "Unfall!");
}

// The messages naming a value have a version of their own in each of the four languages and hold
// the value where the text has its place for it.
TEST_F(LanguageTest, MessagesNamingAValueSpeakEveryLanguage) {
  std::set<std::string> seen;
  for (const char* code : {"eng", "esp", "deu", "fra"}) {
    applyJobFile((std::string("hof\r\n") + code).c_str());
    const std::vector<std::string> messages = {
        language_.errorText("disk full"),
        language_.hofFileDamagedText(17),
        language_.timetableMissingText("/Texture/plan.bmp"),
        language_.pictureUnreadableText("/Texture/plan.bmp"),
        language_.noDataSinceText("14:38:02"),
        language_.fileStuckText("/kdl/closenow"),
        language_.textWith(TextKey::hotkeyTaken, "Ctrl+Alt+K"),
        language_.textWith(TextKey::hotkeyUnusable, "Shift+K"),
    };
    for (const std::string& message : messages) {
      // "Error:" is the same word in English and Spanish.
      const bool ownVersion = seen.insert(message).second || message == "Error: disk full";
      EXPECT_TRUE(ownVersion) << code << ": " << message;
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
  EXPECT_EQ(language_.timetableMissingText("/T/x.bmp"),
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
  std::atomic<bool> running{true};
  std::thread reader([&] {
    while (running.load()) {
      const std::string text = language_.resetClockText("10:00:00");
      EXPECT_TRUE(text.starts_with("Set the time") || text.starts_with("Stelle")) << text;
    }
  });
  for (int i = 0; i < 50; ++i) applyJobFile(i % 2 == 0 ? "hof\r\ndeu" : "hof\r\nesp");
  running = false;
  reader.join();
}

}  // namespace
}  // namespace kandrel
