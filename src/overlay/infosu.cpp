/*
 * Builds a fixed-size panel with two columns of buttons and carries out the buttons' actions,
 * mostly by showing, hiding or calling other windows reached through `app_.windows`. The
 * constructor touches only its own widgets, while the handlers follow the pointers of the window
 * set, so those windows must exist before the panel is shown or clicked. The place comes in two
 * steps: FormCreate sets the left edge and keeps the top, FormShow sets the top from the bar's
 * current place and keeps the left edge.
 */
#include "overlay/infosu.h"

#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "app/control_font.h"
#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "common/exchange/exchange_files.h"
#include "ibis/mainu.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/fahrplanu.h"
#include "overlay/infoleisteu.h"
#include "overlay/panel_placement.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 330;
constexpr int kDesignHeight = 107;
constexpr int kDesignAlpha = 204;
// The columns take 150 + 160 of the 330 pixels, which leaves a gap of 20 between them.
constexpr int kLeftPanelWidth = 150;
constexpr int kRightPanelWidth = 160;

// `place` is relative to the panel, which also becomes the button's parent and deletes it.
QPushButton* makeButton(QWidget* panel, const char* name, const char* caption, QRect place,
                        FontWeight weight) {
  auto* button = new QPushButton(QString::fromUtf8(caption), panel);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  setFontPixels(*button, 12, weight);
  return button;
}

void toggleVisible(QWidget& window) { window.setVisible(!window.isVisible()); }

}  // namespace

TInfos::TInfos(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Infos"));
  setWindowTitle(QStringLiteral("Infos"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  setFixedSize(kDesignWidth, kDesignHeight);

  Panel4 = new QWidget(this);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setGeometry(0, 0, kLeftPanelWidth, kDesignHeight);
  Button6 = makeButton(Panel4, "Button6", "Fahrt abschließen", {0, 0, kLeftPanelWidth, 25},
                       FontWeight::bold);
  Button7 =
      makeButton(Panel4, "Button7", "Ausblenden", {0, 25, kLeftPanelWidth, 25}, FontWeight::normal);
  Button8 = makeButton(Panel4, "Button8", "Einstellungen",
                       {0, kDesignHeight - 25, kLeftPanelWidth, 25}, FontWeight::bold);
  // Button5 covers the top left 17 by 17 pixels of Button6, so it has to stay above it in the
  // stacking order to be seen and to get the clicks there.
  Button5 = makeButton(Panel4, "Button5", "X", {0, 0, 17, 17}, FontWeight::normal);
  Button5->raise();

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(kDesignWidth - kRightPanelWidth, 0, kRightPanelWidth, kDesignHeight);
  Button3 = makeButton(Panel1, "Button3", "Fahrplan anzeigen", {0, 0, kRightPanelWidth, 27},
                       FontWeight::normal);
  Button1 = makeButton(Panel1, "Button1", "Zielcodes", {0, 27, 80, 24}, FontWeight::normal);
  Button2 = makeButton(Panel1, "Button2", "IBIS-Codes", {kRightPanelWidth - 80, 27, 80, 24},
                       FontWeight::normal);
  // The lower two buttons are placed from the bottom edge: their tops are 107 - 54 = 53 and 107 -
  // 27 = 80, so the first starts two pixels below the row of code buttons, which ends at 27 + 24 =
  // 51.
  Button4 = makeButton(Panel1, "Button4", "Auftrag Infos",
                       {0, kDesignHeight - 54, kRightPanelWidth, 27}, FontWeight::normal);
  Button9 = makeButton(Panel1, "Button9", "Minimap", {0, kDesignHeight - 27, kRightPanelWidth, 27},
                       FontWeight::normal);

  onClick(Button1, this, &TInfos::Button1Click);
  onClick(Button2, this, &TInfos::Button2Click);
  onClick(Button3, this, &TInfos::Button3Click);
  onClick(Button4, this, &TInfos::Button4Click);
  onClick(Button5, this, &TInfos::Button5Click);
  onClick(Button6, this, &TInfos::Button6Click);
  onClick(Button7, this, &TInfos::Button7Click);
  onClick(Button8, this, &TInfos::Button8Click);
  onClick(Button9, this, &TInfos::Button9Click);
}

// Needs the fixed size from the constructor, because width() goes into the result: on a screen
// 1920 wide the left edge is 1920 - 330 = 1590.
void TInfos::FormCreate() { move(rightEdgeLeft(screenArea().width(), width()), y()); }

// Runs at each show event, so a bar moved while the panel was hidden is followed at the next
// opening.
void TInfos::FormShow() {
  const QWidget& bar = *app_.windows.Infoleiste;
  move(x(), menuTopBesideBar({bar.x(), bar.y(), bar.width(), bar.height()}, height(),
                             screenArea().height()));
}

void TInfos::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

// Hides the window only when it is open with `grid` showing. Open with the other grid it switches,
// and closed it opens with `grid`, so a second click on the same button closes what the first one
// opened.
void TInfos::toggleCodeList(QWidget& grid, QWidget& otherGrid) {
  TIBISListe& codeList = *app_.windows.IBISListe;
  if (codeList.isVisible() && grid.isVisible()) {
    codeList.hide();
    return;
  }
  grid.setVisible(true);
  otherGrid.setVisible(false);
  // Showing reads the Hof file anew; switching grids in an open window does not.
  codeList.show();
}

void TInfos::Button1Click() {
  TIBISListe& codeList = *app_.windows.IBISListe;
  toggleCodeList(*codeList.StringGrid1, *codeList.StringGrid2);
}

void TInfos::Button2Click() {
  TIBISListe& codeList = *app_.windows.IBISListe;
  toggleCodeList(*codeList.StringGrid2, *codeList.StringGrid1);
}

// Does not toggle: show() has no effect on a window already open, so raise() and activateWindow()
// bring it to the front.
void TInfos::Button3Click() {
  TFahrplan& timetable = *app_.windows.Fahrplan;
  timetable.show();
  timetable.raise();
  timetable.activateWindow();
}

void TInfos::Button4Click() {
  const auto dutyRoster = exchange::exchangePath(app_.engine.programDir, exchange::kDutyRosterFile);
  std::error_code error;
  // With the error_code argument a failed check counts as "no file" instead of throwing, and the
  // click then toggles the job window. When the file is there, that window stays as it is.
  if (std::filesystem::is_regular_file(dutyRoster, error)) {
    app_.engine.platform.desktop->openDocument(dutyRoster, winId());
    return;
  }
  toggleVisible(*app_.windows.AuftragAnzeige);
}

void TInfos::Button5Click() {
  hide();
  focusSimulator(app_.engine);
}

// The same request as the info bar's finish button, which greys out both buttons at once.
void TInfos::Button6Click() { app_.windows.Infoleiste->Button1Click(); }

// Leaves Einblenden showing in place of the bar and this panel. Fahrplan and Einstellungen are not
// touched here. The focus call comes last, after the show() that could take the focus.
void TInfos::Button7Click() {
  WindowSet& windows = app_.windows;
  if (windows.IBISListe->isVisible()) windows.IBISListe->hide();
  if (windows.AuftragAnzeige->isVisible()) windows.AuftragAnzeige->hide();
  windows.Infoleiste->hide();
  windows.Einblenden->show();
  hide();
  focusSimulator(app_.engine);
}

void TInfos::Button8Click() {
  toggleVisible(*app_.windows.Einstellungen);
  focusSimulator(app_.engine);
}

// Opens no window itself and keeps no state: each click just writes the marker into the program
// directory.
void TInfos::Button9Click() {
  exchange::writeMarker(app_.engine.programDir, exchange::kMinimapMarker);
}

}  // namespace kandrel
