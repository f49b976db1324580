#include "ui/menu_panel.h"

#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "context/engine_context.h"
#include "common/exchange/exchange_files.h"
#include "overlay/panel_placement.h"
#include "report/tour_report.h"
#include "ui/cockpit_window.h"
#include "ui/code_list_window.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/overlay_window.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/timetable_window.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 330;
constexpr int kDesignHeight = 134;
constexpr int kDesignAlpha = 204;
constexpr int kLeftPanelWidth = 150;
constexpr int kRightPanelWidth = 160;
constexpr int kCloseButtonSize = 17;
// The destination codes' caption is the longer one in every language ("Códigos de destino").
constexpr int kDestinationCodesWidth = 94;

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

MenuPanel::MenuPanel(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("menuPanel"));
  setWindowTitle(QStringLiteral("Infos"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  setFixedSize(kDesignWidth, kDesignHeight);

  leftPanel = new QWidget(this);
  leftPanel->setObjectName(QStringLiteral("leftPanel"));
  leftPanel->setGeometry(0, 0, kLeftPanelWidth, kDesignHeight);
  // Right of the close button, so no caption starts under its "X".
  finishButton =
      makeButton(leftPanel, "finishButton", "Fahrt abschließen",
                 {kCloseButtonSize, 0, kLeftPanelWidth - kCloseButtonSize, 25}, FontWeight::bold);
  fadeOutButton = makeButton(leftPanel, "fadeOutButton", "Ausblenden", {0, 25, kLeftPanelWidth, 25},
                             FontWeight::normal);
  settingsButton = makeButton(leftPanel, "settingsButton", "Einstellungen",
                              {0, kDesignHeight - 25, kLeftPanelWidth, 25}, FontWeight::bold);
  cockpitButton = makeButton(leftPanel, "cockpitButton", "Cockpit", {0, 52, kLeftPanelWidth, 27},
                             FontWeight::normal);
  tourReportButton = makeButton(leftPanel, "tourReportButton", "Tourbericht",
                                {0, 80, kLeftPanelWidth, 27}, FontWeight::normal);
  closeButton = makeButton(leftPanel, "closeButton", "X",
                           {0, 0, kCloseButtonSize, kCloseButtonSize}, FontWeight::normal);
  closeButton->raise();

  rightPanel = new QWidget(this);
  rightPanel->setObjectName(QStringLiteral("rightPanel"));
  rightPanel->setGeometry(kDesignWidth - kRightPanelWidth, 0, kRightPanelWidth, kDesignHeight);
  timetableButton = makeButton(rightPanel, "timetableButton", "Fahrplan anzeigen",
                               {0, 0, kRightPanelWidth, 27}, FontWeight::normal);
  destinationCodesButton = makeButton(rightPanel, "destinationCodesButton", "Zielcodes",
                                      {0, 27, kDestinationCodesWidth, 24}, FontWeight::normal);
  ibisCodesButton =
      makeButton(rightPanel, "ibisCodesButton", "IBIS-Codes",
                 {kDestinationCodesWidth, 27, kRightPanelWidth - kDestinationCodesWidth, 24},
                 FontWeight::normal);
  jobTextButton = makeButton(rightPanel, "jobTextButton", "Auftrag Infos",
                             {0, kDesignHeight - 54, kRightPanelWidth, 27}, FontWeight::normal);
  minimapButton = makeButton(rightPanel, "minimapButton", "Minimap",
                             {0, kDesignHeight - 27, kRightPanelWidth, 27}, FontWeight::normal);

  onClick(destinationCodesButton, this, app_.engine.language, &MenuPanel::toggleDestinationCodes);
  onClick(ibisCodesButton, this, app_.engine.language, &MenuPanel::toggleIbisCodes);
  onClick(timetableButton, this, app_.engine.language, &MenuPanel::showTimetable);
  onClick(jobTextButton, this, app_.engine.language, &MenuPanel::showJobText);
  onClick(closeButton, this, app_.engine.language, &MenuPanel::closePanel);
  onClick(finishButton, this, app_.engine.language, &MenuPanel::finishTour);
  onClick(fadeOutButton, this, app_.engine.language, &MenuPanel::fadeOut);
  onClick(settingsButton, this, app_.engine.language, &MenuPanel::toggleSettings);
  onClick(minimapButton, this, app_.engine.language, &MenuPanel::requestMinimap);
  onClick(cockpitButton, this, app_.engine.language, &MenuPanel::showCockpit);
  onClick(tourReportButton, this, app_.engine.language, &MenuPanel::openTourReport);
}

void MenuPanel::setUp() { move(rightEdgeLeft(screenArea().width(), width()), y()); }

void MenuPanel::onShown() {
  const QWidget& bar = *app_.windows.infoBar;
  move(x(), menuTopBesideBar({bar.x(), bar.y(), bar.width(), bar.height()}, height(),
                             screenArea().height()));
}

void MenuPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, app_.engine.language, *event, [this] { onShown(); });
}

void MenuPanel::toggleCodeList(QWidget& grid, QWidget& otherGrid) {
  CodeListWindow& codeList = *app_.windows.codeList;
  if (codeList.isVisible() && grid.isVisible()) {
    codeList.hide();
    return;
  }
  grid.setVisible(true);
  otherGrid.setVisible(false);
  // Showing reads the Hof file anew; switching grids in an open window does not.
  codeList.show();
}

void MenuPanel::toggleDestinationCodes() {
  CodeListWindow& codeList = *app_.windows.codeList;
  toggleCodeList(*codeList.destinationGrid, *codeList.tripGrid);
}

void MenuPanel::toggleIbisCodes() {
  CodeListWindow& codeList = *app_.windows.codeList;
  toggleCodeList(*codeList.tripGrid, *codeList.destinationGrid);
}

void MenuPanel::showTimetable() {
  TimetableWindow& timetable = *app_.windows.timetable;
  timetable.show();
  bringToFront(timetable, app_.engine);
}

void MenuPanel::showJobText() {
  const auto dutyRoster = exchange::exchangePath(app_.engine.programDir, exchange::kDutyRosterFile);
  std::error_code error;
  if (std::filesystem::is_regular_file(dutyRoster, error)) {
    app_.engine.platform.desktop->openDocument(dutyRoster, winId());
    return;
  }
  toggleVisible(*app_.windows.jobText);
}

void MenuPanel::closePanel() {
  hide();
  focusSimulator(app_.engine);
}

// The same request as the info bar's finish button, which greys out both buttons at once.
void MenuPanel::finishTour() { app_.windows.infoBar->finishTour(); }

void MenuPanel::fadeOut() {
  WindowSet& windows = app_.windows;
  if (windows.codeList->isVisible()) windows.codeList->hide();
  if (windows.jobText->isVisible()) windows.jobText->hide();
  windows.infoBar->hide();
  windows.showButton->show();
  hide();
  focusSimulator(app_.engine);
}

void MenuPanel::toggleSettings() {
  toggleVisible(*app_.windows.settings);
  focusSimulator(app_.engine);
}

void MenuPanel::requestMinimap() {
  exchange::writeMarker(app_.engine.programDir, exchange::kMinimapMarker);
}

void MenuPanel::showCockpit() {
  if (cockpit_ == nullptr) cockpit_ = new CockpitWindow(app_, this);
  cockpit_->show();
  bringToFront(*cockpit_, app_.engine);
}

void MenuPanel::openTourReport() {
  const auto report = rebuildLatestReport(app_.engine.programDir, app_.engine.log);
  if (report) app_.engine.platform.desktop->openDocument(*report, winId());
}

}  // namespace kandrel
