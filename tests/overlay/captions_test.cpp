/*
 * Checks the texts on the program's windows after a language has been applied, and before any has
 * been. The language code is the second line of auftragInfos.cfg; it reaches the controls either
 * through WindowCaptions directly or by showing the info bar. Each test calls start() before it
 * touches the windows or the engine. Besides the wording, one test checks that the finish buttons
 * are wide enough for their captions.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "accident/unfallu.h"
#include "app/window_captions.h"
#include "ibis/mainu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "panel_fixture.h"

namespace kandrel {
namespace {

class CaptionsTest : public testing::PanelFixture {
 protected:
  // Rewrites the job file and applies its language to the windows that already exist, so start()
  // must have run. The assertion also requires that captions were really set; if it fails, it
  // leaves this helper but not the calling test.
  void applyLanguage(std::string_view code) {
    folder.write("auftragInfos.cfg", "linie.hof\r\n" + std::string(code) + "\r\n");
    WindowCaptions captions(set());
    ASSERT_EQ(engine->language.applyLanguage(captions), Language::ApplyResult::captionsSet);
  }

  // QWidget has no text of its own, so the control is tried as a label first and then taken as a
  // button. The second cast is used unchecked: pass only labels and buttons.
  static std::string text(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdString();
    return qobject_cast<const QAbstractButton*>(control)->text().toStdString();
  }
  // The column needs a header item, since the pointer is used without a check.
  std::string columnTitle(const QTableWidget& grid, int column) {
    return grid.horizontalHeaderItem(column)->text().toStdString();
  }
};

TEST_F(CaptionsTest, EveryCaptionInEveryLanguage) {
  // Holds the wording that is spelled out for each language; the remaining captions are compared
  // with the getters of Language.
  struct Case {
    std::string_view code;
    std::string fadeOut;           // menu Button7
    std::string codeListTitle;     // code list window title
    std::string targetCodeColumn;  // StringGrid2 column 4
    std::string smallSymbol;       // settings Label6
    std::string crash;             // accident Label1
    std::string fadeIn;            // show button window Button1
  };
  // An empty code gives English, which also stands in where a language has no text of its own:
  // Spanish keeps "Crash!" and "Fade in KDL". The fade-in caption is part of the symbol setting,
  // so French shows "Afficher KDL" inside the English sentence.
  const Case cases[] = {
      {"", "Fade out", "IBIS Codes", "Target code",
       "Replace \"Fade in KDL\" button with small symbol", "Crash!", "Fade in KDL"},
      {"esp", "Ocultar", "Códigos IBIS", "Códigos de destino",
       "Replace \"Fade in KDL\" button with small symbol", "Crash!", "Fade in KDL"},
      {"deu", "Ausblenden", "IBIS Codes", "Ziel-Code",
       "\"KDL einblenden\" Button durch kleines Symbol ersetzen", "Unfall!", "KDL einblenden"},
      {"fra", "Disparaître", "Codes IBIS", "Code cible",
       "Replace \"Afficher KDL\" button with small symbol", "Crash!", "Afficher KDL"},
  };
  start();
  // The same windows serve all passes, so each language has to overwrite what the one before it
  // left. After German has set "Unfall!", the French pass must bring back "Crash!".
  for (const auto& language : cases) {
    SCOPED_TRACE(std::string(language.code));
    applyLanguage(language.code);
    EXPECT_EQ(text(set().Infos->Button7), language.fadeOut);
    EXPECT_EQ(set().IBISListe->windowTitle().toStdString(), language.codeListTitle);
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 4), language.targetCodeColumn);
    EXPECT_EQ(text(set().Einstellungen->Label6), language.smallSymbol);
    EXPECT_EQ(text(set().Unfall->Label1), language.crash);
    EXPECT_EQ(text(set().Einblenden->Button1), language.fadeIn);

    // Every other caption carries the text of its key.
    const Language& texts = engine->language;
    // Comparing with the getters shows that each text reaches the right control, whatever its
    // wording. Both finish buttons, on Infos and on Infoleiste, share one text.
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 0), texts.lineColumnText());
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 1), texts.routeColumnText());
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 2), texts.startColumnText());
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 3), texts.destinationColumnText());
    EXPECT_EQ(text(set().Infos->Button6), texts.finishTourText());
    EXPECT_EQ(text(set().Infoleiste->Button1), texts.finishTourText());
    EXPECT_EQ(text(set().Infos->Button8), texts.settingsText());
    EXPECT_EQ(text(set().Infoleiste->Label5), texts.temperaturePlaceholderText());
    EXPECT_EQ(text(set().Infoleiste->Label2), texts.clockLinePlaceholderText());
    EXPECT_EQ(text(set().Infoleiste->Label4), texts.passengerLinePlaceholderText());
    EXPECT_EQ(text(set().Infos->Button1), texts.destinationCodesText());
    EXPECT_EQ(text(set().Infos->Button2), texts.ibisCodesText());
    EXPECT_EQ(text(set().Infos->Button3), texts.showTimetableText());
    EXPECT_EQ(text(set().Infos->Button4), texts.showInstructionsText());
    EXPECT_EQ(text(set().Einstellungen->Label1), texts.transparencyText());
    EXPECT_EQ(text(set().Einstellungen->Label2), texts.updateRateText());
    EXPECT_EQ(text(set().Einstellungen->Label3), texts.lowText());
    EXPECT_EQ(text(set().Einstellungen->Label4), texts.highText());
    EXPECT_EQ(text(set().Einstellungen->Label7), texts.showDelayText());
    EXPECT_EQ(text(set().Einstellungen->Label8), texts.showSpeedText());

    // Captions that stay as designed in every language.
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid1, 0), "Ziel-Code");
    EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid1, 1), "Ziel");
    EXPECT_EQ(text(set().Einstellungen->Label5), "Position der Leiste:");
    EXPECT_EQ(text(set().Einstellungen->Button1), "Kollisionen mit KI deaktivieren");
    EXPECT_EQ(text(set().Infos->Button9), "Minimap");
    EXPECT_EQ(text(set().Infos->Button5), "X");
    EXPECT_EQ(text(set().Einstellungen->X), "X");
  }
}

TEST_F(CaptionsTest, ShowingTheInfoBarAppliesTheJobsLanguage) {
  // The language is not applied by hand here: showing the bar must read the job file and also
  // change the captions of two other windows, Infos and Einstellungen.
  folder.write("auftragInfos.cfg", "linie.hof\r\nfra\r\n");
  start();
  set().Infoleiste->show();
  EXPECT_EQ(text(set().Infos->Button7), "Disparaître");
  EXPECT_EQ(text(set().Einstellungen->Label4), "très");
}

TEST_F(CaptionsTest, BothFinishButtonsShowTheWholeCaptionInEveryLanguage) {
  start();
  TInfoleiste& bar = *set().Infoleiste;
  // The windows are reused, so the widths must suit each caption in turn, not just the first one
  // applied.
  for (const std::string_view code : {"", "esp", "deu", "fra"}) {
    SCOPED_TRACE(std::string(code));
    folder.write("auftragInfos.cfg", "linie.hof\r\n" + std::string(code) + "\r\n");
    bar.show();  // lays the bar out in the job's language
    for (const QPushButton* button : {bar.Button1, set().Infos->Button6}) {
      // The size hint is the width Qt wants for the button with its current caption, so a hint
      // above the actual width means that the text may be cut off.
      EXPECT_LE(button->sizeHint().width(), button->width()) << text(button);
    }
    // In Qt, show() does nothing on a window that is already visible. Without hiding the bar, the
    // next language would not be applied and the first one would be measured again.
    bar.hide();
  }
}

TEST_F(CaptionsTest, WithoutAJobFileTheWindowsKeepTheirGermanDesign) {
  // No job file is written and no language applied, so these are the texts the windows are built
  // with.
  start();
  EXPECT_EQ(text(set().Infos->Button7), "Ausblenden");
  EXPECT_EQ(text(set().Infos->Button2), "IBIS-Codes");
  EXPECT_EQ(text(set().Einstellungen->Label1), "Transparenz:");
  EXPECT_EQ(columnTitle(*set().IBISListe->StringGrid2, 4), "Ziel-Code");
}

}  // namespace
}  // namespace kandrel
