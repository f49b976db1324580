/*
 * Checks the captions of all the windows in the languages a job can name. The language code is the
 * second line of auftragInfos.cfg; it takes effect either through applyLanguage, called on the
 * coordinator's windows, or when the info bar is shown. The tests then look controls up by object
 * name and compare their texts with literals or with the language's own text for a key. Two tests
 * also measure whether the translated texts fit their controls.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "ui/accident_window.h"
#include "ui/code_list_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/window_coordinator.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/window_captions.h"

namespace kandrel {
namespace {

class CaptionsTest : public testing::PanelFixture {
 protected:
  // Writes a job file with the code in its second line and applies it without showing the info
  // bar. A failed ASSERT leaves only this helper, so the calling test still goes on to its own
  // checks.
  void applyLanguage(std::string_view code) {
    folder.write("auftragInfos.cfg", "linie.hof\r\n" + std::string(code) + "\r\n");
    WindowCaptions captions(set().coordinator->captionWindows());
    ASSERT_EQ(engine->language.applyLanguage(captions), Language::ApplyResult::captionsSet);
  }

  // Labels and buttons share no base class with a text, hence the two casts. A control that is
  // neither makes the second cast null, so pass nothing else.
  static std::string text(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdString();
    return qobject_cast<const QAbstractButton*>(control)->text().toStdString();
  }
  // A column without a title item has a null header item, so ask only for columns that have been
  // given a title.
  std::string columnTitle(const QTableWidget& grid, int column) {
    return grid.horizontalHeaderItem(column)->text().toStdString();
  }
};

// Runs every language through the same windows, one after the other, so a caption left over from
// the round before shows up as a failure wherever the two languages differ.
TEST_F(CaptionsTest, EveryCaptionInEveryLanguage) {
  struct Case {
    std::string_view code;
    std::string fadeOut;           // menu fadeOutButton
    std::string codeListTitle;     // code list window title
    std::string targetCodeColumn;  // tripGrid column 4
    std::string smallSymbol;       // settings smallSymbolLabel
    std::string crash;             // accident crashLabel
    std::string fadeIn;            // show button window showButton
    std::string barPosition;       // settings positionLabel
  };
  // The empty code gives English. Where a language is expected to lack a text, its row holds the
  // English one, as "Crash!" does for Spanish and French. The French sentence on the small symbol
  // is mixed: English words around the French name of the button, "Afficher KDL".
  const Case cases[] = {
      {"", "Fade out", "IBIS Codes", "Target code",
       "Replace \"Fade in KDL\" button with small symbol", "Crash!", "Fade in KDL",
       "Bar position:"},
      {"esp", "Ocultar", "Códigos IBIS", "Códigos de destino",
       "Replace \"Fade in KDL\" button with small symbol", "Crash!", "Fade in KDL",
       "Posición de la barra:"},
      {"deu", "Ausblenden", "IBIS Codes", "Ziel-Code",
       "\"KDL einblenden\" Button durch kleines Symbol ersetzen", "Unfall!", "KDL einblenden",
       "Position der Leiste:"},
      {"fra", "Disparaître", "Codes IBIS", "Code cible",
       "Replace \"Afficher KDL\" button with small symbol", "Crash!", "Afficher KDL",
       "Position de la barre :"},
  };
  // The windows exist before the first job file is written, so each language has to reach controls
  // that already carry captions.
  start();
  for (const auto& language : cases) {
    SCOPED_TRACE(std::string(language.code));
    applyLanguage(language.code);
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "fadeOutButton")), language.fadeOut);
    EXPECT_EQ(set().codeList->windowTitle().toStdString(), language.codeListTitle);
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 4),
              language.targetCodeColumn);
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "smallSymbolLabel")),
              language.smallSymbol);
    EXPECT_EQ(text(testing::control<QLabel>(set().accident, "crashLabel")), language.crash);
    EXPECT_EQ(text(testing::control<QPushButton>(set().showButton, "showButton")), language.fadeIn);
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "positionLabel")),
              language.barPosition);

    // Every other caption carries the text of its key.
    const Language& texts = engine->language;
    // From here on the expected text comes from the language itself. That ties each control to its
    // key: a control filled from another key fails wherever the two texts differ, while a wrong
    // translation goes unnoticed.
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 0),
              texts.text(TextKey::lineColumn));
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 1),
              texts.text(TextKey::routeColumn));
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 2),
              texts.text(TextKey::startColumn));
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 3),
              texts.text(TextKey::destinationColumn));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "finishButton")),
              texts.text(TextKey::finishTour));
    EXPECT_EQ(text(testing::control<QPushButton>(set().infoBar, "finishButton")),
              texts.text(TextKey::finishTour));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "settingsButton")),
              texts.text(TextKey::settings));
    // This test neither shows nor renders the bar, and its lines are expected to hold their
    // placeholders here, not values.
    EXPECT_EQ(text(testing::control<ClickLabel>(set().infoBar, "temperatureLine")),
              texts.text(TextKey::temperaturePlaceholder));
    EXPECT_EQ(text(testing::control<QLabel>(set().infoBar, "clockLine")),
              texts.text(TextKey::clockLinePlaceholder));
    EXPECT_EQ(text(testing::control<QLabel>(set().infoBar, "passengerLine")),
              texts.text(TextKey::passengerLinePlaceholder));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "destinationCodesButton")),
              texts.text(TextKey::destinationCodes));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "ibisCodesButton")),
              texts.text(TextKey::ibisCodes));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "timetableButton")),
              texts.text(TextKey::showTimetable));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "jobTextButton")),
              texts.text(TextKey::showInstructions));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "cockpitButton")),
              texts.text(TextKey::cockpit));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "transparencyLabel")),
              texts.text(TextKey::transparency));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "updateRateLabel")),
              texts.text(TextKey::updateRate));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "lowLabel")), texts.text(TextKey::low));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "highLabel")),
              texts.text(TextKey::high));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "showDelayLabel")),
              texts.text(TextKey::showDelay));
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "showSpeedLabel")),
              texts.text(TextKey::showSpeed));

    // The destination grid has keys of its own, apart from those of the trip grid's columns above.
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "destinationGrid"), 0),
              texts.text(TextKey::destinationGridCodeColumn));
    EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "destinationGrid"), 1),
              texts.text(TextKey::destinationGridNameColumn));
    // Compared with a literal above and with its key here, so both the translation and the link to
    // the key are pinned.
    EXPECT_EQ(text(testing::control<QLabel>(set().settings, "positionLabel")),
              texts.text(TextKey::barPosition));
    EXPECT_EQ(text(testing::control<QPushButton>(set().settings, "aiCollisionsButton")),
              texts.text(TextKey::aiCollisionsOff));
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "minimapButton")),
              texts.text(TextKey::minimap));

    // The close buttons stay as designed in every language.
    EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "closeButton")), "X");
    EXPECT_EQ(text(testing::control<QPushButton>(set().settings, "closeButton")), "X");
  }
}

// Nothing calls applyLanguage here: showing the bar alone has to take the language from the job
// file and pass it on to the other windows, of which the menu and the settings are looked at.
TEST_F(CaptionsTest, ShowingTheInfoBarAppliesTheJobsLanguage) {
  folder.write("auftragInfos.cfg", "linie.hof\r\nfra\r\n");
  start();
  set().infoBar->show();
  EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "fadeOutButton")), "Disparaître");
  EXPECT_EQ(text(testing::control<QLabel>(set().settings, "highLabel")), "très");
}

// The preferred width of a push button grows with its caption, so a preferred width above the
// actual one means that the caption is cut.
TEST_F(CaptionsTest, BothFinishButtonsShowTheWholeCaptionInEveryLanguage) {
  start();
  InfoBarWindow& bar = *set().infoBar;
  for (const std::string_view code : {"", "esp", "deu", "fra"}) {
    SCOPED_TRACE(std::string(code));
    // Written before the bar is shown, because showing it is what takes up the language.
    folder.write("auftragInfos.cfg", "linie.hof\r\n" + std::string(code) + "\r\n");
    bar.show();  // lays the bar out in the job's language
    for (const QPushButton* button : {testing::control<QPushButton>(&bar, "finishButton"),
                                      testing::control<QPushButton>(set().menu, "finishButton")}) {
      EXPECT_LE(button->sizeHint().width(), button->width()) << text(button);
    }
    // Hidden so that the next round opens the bar anew and takes up the next code.
    bar.hide();
  }
}

// Every translated caption of a button or a one-line label stays whole: its text fits the room the
// control gives it, and nothing lies over it.
TEST_F(CaptionsTest, EveryCaptionFitsInEveryLanguage) {
  start();
  for (const std::string_view code : {"", "esp", "deu", "fra"}) {
    SCOPED_TRACE(std::string(code));
    applyLanguage(code);
    for (const Caption& caption : kCaptions) {
      // An entry without a control name has no child widget to measure, and one with a column of 0
      // or more belongs to a table title.
      if (caption.control.empty() || caption.column >= 0) continue;
      const QWidget& window = set().coordinator->captionWindows().of(caption.window);
      const auto* control = window.findChild<const QWidget*>(QString::fromUtf8(caption.control));
      // Guards the measuring below against a name in the caption table that no widget of its
      // window carries.
      ASSERT_NE(control, nullptr) << caption.control;
      const auto* label = qobject_cast<const QLabel*>(control);
      // The width of a single line says nothing about a label that wraps. Labels of the info bar
      // are left out as well, while its buttons are still measured.
      if (label != nullptr && (label->wordWrap() || window.objectName() == "infoBar")) continue;
      // A label draws its text inside its contents rectangle; for a button 8 pixels of the width
      // are kept back, so one 100 pixels wide leaves 92 for the text.
      const int room = label != nullptr ? label->contentsRect().width() : control->width() - 8;
      EXPECT_LE(
          QFontMetrics(control->font()).horizontalAdvance(QString::fromStdString(text(control))),
          room)
          << caption.control << ": " << text(control);
    }
    // Rectangles that merely touch do not intersect, so the two buttons may stand side by side
    // without a gap.
    const QRect finish = testing::control<QPushButton>(set().menu, "finishButton")->geometry();
    EXPECT_FALSE(
        finish.intersects(testing::control<QPushButton>(set().menu, "closeButton")->geometry()));
  }
}

// With neither a job file nor a call of applyLanguage, the expected texts are those the windows
// were built with.
TEST_F(CaptionsTest, WithoutAJobFileTheWindowsKeepTheirGermanDesign) {
  start();
  EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "fadeOutButton")), "Ausblenden");
  EXPECT_EQ(text(testing::control<QPushButton>(set().menu, "ibisCodesButton")), "IBIS-Codes");
  EXPECT_EQ(text(testing::control<QLabel>(set().settings, "transparencyLabel")), "Transparenz:");
  EXPECT_EQ(columnTitle(*testing::control<QTableWidget>(set().codeList, "tripGrid"), 4),
            "Ziel-Code");
}

}  // namespace
}  // namespace kandrel
