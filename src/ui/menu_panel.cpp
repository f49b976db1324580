/*
 * The menu panel is built from one table of buttons, spread over a left and a right half. A click
 * either emits a signal, which leaves the work to whoever listens, or runs a handler of the panel
 * itself. The constructor joins the two kinds by button name, so the names in the table, in the
 * handler list and in the lookups must agree. The panel's own handlers open documents through the
 * platform's desktop, write the minimap marker, fill the clipboard or hide the panel.
 */
#include "ui/menu_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <filesystem>

#include "bar/panel_placement.h"
#include "common/exchange/exchange_files.h"
#include "context/diagnostics.h"
#include "context/engine_context.h"
#include "report/tour_report.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

// The halves take 150 and 160 of the 330 pixels, so a strip of 20 pixels stays free between them,
// from 150 to 170.
constexpr int kDesignWidth = 330;
constexpr int kDesignHeight = 161;
constexpr int kDesignAlpha = 204;
constexpr int kLeftPanelWidth = 150;
constexpr int kRightPanelWidth = 160;
constexpr int kCloseButtonSize = 17;
// The destination codes' caption is the longer one in every language ("Códigos de destino").
constexpr int kDestinationCodesWidth = 94;

enum class Side { left, right };

// One button of the panel, on the left or the right half, in that half's coordinates; its click
// runs a handler of the panel or tells a signal.
struct MenuButton {
  const char* name;
  const char* caption;
  Side side;
  QRect place;
  FontWeight weight;
  // Null marks a button whose handler is private to the panel and so cannot be named in this
  // table. Each such entry needs one of the same name in the constructor's handler list, otherwise
  // its click is connected with a null pointer.
  void (MenuPanel::*action)();
};

// Left: finish (right of the close button, so no caption starts under its "X"), fade out,
// cockpit, tour report, log folder, settings; right: timetable, the two code lists, diagnostics,
// job text, minimap.
constexpr int kLeftWidth = kLeftPanelWidth;
constexpr int kRightWidth = kRightPanelWidth;
// The lowest rows are measured from the bottom edge, the others from the top, so a change of the
// panel's height moves only the former. At a height of 161 the settings button starts at 136, just
// below the log folder button that ends at 135, and the job text button covers 107 to 134, where
// the minimap button begins.
const MenuButton kButtons[] = {
    {"finishButton",
     "Fahrt abschließen",
     Side::left,
     {kCloseButtonSize, 0, kLeftWidth - kCloseButtonSize, 25},
     FontWeight::bold,
     &MenuPanel::finishClicked},
    {"fadeOutButton",
     "Ausblenden",
     Side::left,
     {0, 25, kLeftWidth, 25},
     FontWeight::normal,
     &MenuPanel::fadeOutClicked},
    {"settingsButton",
     "Einstellungen",
     Side::left,
     {0, kDesignHeight - 25, kLeftWidth, 25},
     FontWeight::bold,
     &MenuPanel::settingsClicked},
    {"cockpitButton",
     "Cockpit",
     Side::left,
     {0, 52, kLeftWidth, 27},
     FontWeight::normal,
     &MenuPanel::cockpitClicked},
    {"tourReportButton",
     "Tourbericht",
     Side::left,
     {0, 80, kLeftWidth, 27},
     FontWeight::normal,
     nullptr},
    {"logFolderButton",
     "Protokollordner öffnen",
     Side::left,
     {0, 108, kLeftWidth, 27},
     FontWeight::normal,
     nullptr},
    {"closeButton",
     "X",
     Side::left,
     {0, 0, kCloseButtonSize, kCloseButtonSize},
     FontWeight::normal,
     nullptr},
    {"timetableButton",
     "Fahrplan anzeigen",
     Side::right,
     {0, 0, kRightWidth, 27},
     FontWeight::normal,
     &MenuPanel::timetableClicked},
    {"destinationCodesButton",
     "Zielcodes",
     Side::right,
     {0, 27, kDestinationCodesWidth, 24},
     FontWeight::normal,
     &MenuPanel::destinationCodesClicked},
    {"ibisCodesButton",
     "IBIS-Codes",
     Side::right,
     {kDestinationCodesWidth, 27, kRightWidth - kDestinationCodesWidth, 24},
     FontWeight::normal,
     &MenuPanel::ibisCodesClicked},
    {"diagnosticsButton",
     "Diagnose kopieren",
     Side::right,
     {0, 52, kRightWidth, 27},
     FontWeight::normal,
     nullptr},
    {"jobTextButton",
     "Auftrag Infos",
     Side::right,
     {0, kDesignHeight - 54, kRightWidth, 27},
     FontWeight::normal,
     nullptr},
    {"minimapButton",
     "Minimap",
     Side::right,
     {0, kDesignHeight - 27, kRightWidth, 27},
     FontWeight::normal,
     nullptr},
};

// The half is a child of the panel, which deletes it along with the buttons inside.
QWidget* makeHalf(QWidget* panel, const char* name, QRect place) {
  auto* half = new QWidget(panel);
  half->setObjectName(QString::fromLatin1(name));
  half->setGeometry(place);
  return half;
}

}  // namespace

MenuPanel::MenuPanel(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("menuPanel"));
  setWindowTitle(QStringLiteral("Infos"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  setFixedSize(kDesignWidth, kDesignHeight);

  QWidget* const halves[] = {
      makeHalf(this, "leftPanel", {0, 0, kLeftPanelWidth, kDesignHeight}),
      makeHalf(this, "rightPanel",
               {kDesignWidth - kRightPanelWidth, 0, kRightPanelWidth, kDesignHeight})};
  // The handlers the panel runs itself; the other buttons tell their signal.
  const std::pair<const char*, void (MenuPanel::*)()> ownHandlers[] = {
      {"tourReportButton", &MenuPanel::openTourReport},
      {"closeButton", &MenuPanel::closePanel},
      {"jobTextButton", &MenuPanel::showJobText},
      {"minimapButton", &MenuPanel::requestMinimap},
      {"logFolderButton", &MenuPanel::openLogFolder},
      {"diagnosticsButton", &MenuPanel::copyDiagnostics}};
  for (const MenuButton& entry : kButtons) {
    auto* button =
        new QPushButton(QString::fromUtf8(entry.caption), halves[entry.side == Side::left ? 0 : 1]);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setGeometry(entry.place);
    setFontPixels(*button, 12, entry.weight);
    void (MenuPanel::*action)() = entry.action;
    // The table's action is the default and a handler of the same name replaces it. The names are
    // compared as text, since two pointers to equal literals need not be equal.
    for (const auto& [name, handler] : ownHandlers) {
      if (std::string_view(name) == entry.name) action = handler;
    }
    onClick(button, this, engine_.language, action);
  }
  // The search also goes through the halves, where the buttons really sit. Both names must stay in
  // the table, because the results are used without a null check.
  finishButton_ = findChild<QPushButton*>(QStringLiteral("finishButton"));
  findChild<QPushButton*>(QStringLiteral("closeButton"))->raise();
}

// Sets the horizontal position from the screen's and the panel's width; the top stays as it is.
void MenuPanel::setUp() { move(rightEdgeLeft(screenArea().width(), width()), y()); }

void MenuPanel::setFinishAllowed(bool allowed) { finishButton_->setEnabled(allowed); }

void MenuPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { Q_EMIT shown(); });
}

void MenuPanel::showJobText() {
  const auto dutyRoster = exchange::exchangePath(engine_.programDir, exchange::kDutyRosterFile);
  // A failing check or a folder of that name counts as no duty roster, so the click then falls
  // back to the signal.
  std::error_code error;
  if (std::filesystem::is_regular_file(dutyRoster, error)) {
    engine_.platform.desktop->openDocument(dutyRoster, winId());
    return;
  }
  Q_EMIT jobTextClicked();
}

void MenuPanel::closePanel() {
  // The panel is hidden and not destroyed, so it can be shown again with its buttons and their
  // state.
  hide();
  focusSimulator(engine_);
}

// The request is left as a marker in the program folder; no signal is emitted and no window is
// opened here.
void MenuPanel::requestMinimap() {
  exchange::writeMarker(engine_.programDir, exchange::kMinimapMarker);
}

void MenuPanel::openTourReport() {
  const auto report = rebuildLatestReport(engine_.programDir, engine_.log);
  // Without a report nothing is opened, and the click shows no message from here.
  if (report) engine_.platform.desktop->openDocument(*report, winId());
}

void MenuPanel::openLogFolder() {
  engine_.platform.desktop->openDocument(engine_.programDir, winId());
}

void MenuPanel::copyDiagnostics() {
  // The text is on the clipboard before the message appears, because the message box blocks until
  // the driver closes it.
  QGuiApplication::clipboard()->setText(QString::fromStdString(diagnosticsText(engine_)));
  showMessageBox(this, engine_.language.text(TextKey::diagnosticsCopied));
}

}  // namespace kandrel
