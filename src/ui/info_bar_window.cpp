#include "ui/info_bar_window.h"

#include <iostream>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "bridge/camera_list.h"
#include "platform/decimal_separator.h"
#include "platform/executable_path.h"
#include "ui/accident_window.h"
#include "ui/click_label.h"
#include "ui/control_font.h"
#include "ui/creation_step.h"
#include "ui/fitting_font.h"
#include "ui/handler_guard.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_window.h"
#include "ui/settings_panel.h"
#include "ui/timetable_window.h"
#include "ui/window_captions.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 1006;
constexpr int kDesignHeight = 50;
constexpr int kDesignAlpha = 205;
constexpr int kRightPanelWidth = 325;
// 10 pixels wider than designed, taken from the right text area, and the finish button's caption
// at 11 pixels, the framework's usual font height: so "Arrêter de conduire", the longest caption,
// fits the button instead of being cut at the screen edge.
constexpr int kButtonPanelWidth = 135;
constexpr int kFinishButtonFontPixels = 11;
// Font heights of the three text areas as designed; a text too long for its area at that height
// shrinks down to the least one rather than being cut off.
constexpr int kClockLineFontPixels = 19;
constexpr int kTextFontPixels = 16;
constexpr int kLeastFontPixels = 11;
constexpr int kRefreshIntervalMs = 275;

QColor colourOf(LineColour colour) {
  switch (colour) {
    case LineColour::white:
      return Qt::white;
    case LineColour::yellow:
      return Qt::yellow;
    case LineColour::red:
      return Qt::red;
    case LineColour::grey:
      return Qt::gray;
  }
  return Qt::white;
}

template <class Control>
Control* makeControl(QWidget* parent, const char* name) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QBoxLayout* withoutMargins(QBoxLayout* layout) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// Texts break lines with CR LF or a lone CR, as the career application's tables do; a label
// breaks at LF only.
QString labelText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void showLine(QLabel& label, const BarLine& line) {
  label.setText(labelText(line.text));
  const QColor colour = colourOf(line.colour);
  if (label.palette().color(QPalette::WindowText) == colour) return;
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

// The speed cameras of "blitzer.cfg". A record that cannot be read ends the list there; the
// cameras before it are kept and the failure is reported with the record's line counted from 1.
void loadCameras(const std::filesystem::path& programDir, std::vector<SpeedCamera>& cameras) {
  CameraList list = loadCameraList(programDir);
  cameras = std::move(list.cameras);
  if (list.badRecordLine) {
    throw std::runtime_error("blitzer.cfg: the camera record at line " +
                             std::to_string(*list.badRecordLine + 1) + " cannot be read");
  }
}

}  // namespace

InfoBarWindow::InfoBarWindow(AppContext& app)
    : app_(app),
      bar_({app.engine.programDir, app.engine.store, app.engine.language, app.engine.breakState,
            app.engine.accidentSignals, app.engine.tourFinish, *app.engine.platform.simulator,
            platform::userDecimalSeparator(),
            [&app](const std::filesystem::path& file) { reportStuckFile(app.engine, file); }}) {
  setObjectName(QStringLiteral("infoBar"));
  setWindowTitle(QStringLiteral("Infoleiste"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setFixedSize(kDesignWidth, kDesignHeight);

  linesPanel = makeControl<QWidget>(this, "linesPanel");
  clockLine = makeControl<QLabel>(linesPanel, "clockLine");
  clockLine->setFixedHeight(25);
  clockLine->setAlignment(Qt::AlignCenter);
  setFontPixels(*clockLine, kClockLineFontPixels, FontWeight::bold);
  passengerLine = makeControl<QLabel>(linesPanel, "passengerLine");
  passengerLine->setAlignment(Qt::AlignCenter);
  setFontPixels(*passengerLine, kTextFontPixels);
  auto* lines = withoutMargins(new QVBoxLayout(linesPanel));
  lines->addWidget(clockLine);
  lines->addWidget(passengerLine, 1);

  rightPanel = makeControl<QWidget>(this, "rightPanel");
  rightPanel->setFixedWidth(kRightPanelWidth);
  temperatureLine = makeControl<ClickLabel>(rightPanel, "temperatureLine");
  temperatureLine->setText(QString::fromUtf8(InfoBarLines::kProductName));
  temperatureLine->setAlignment(Qt::AlignCenter);
  temperatureLine->setWordWrap(true);
  setFontPixels(*temperatureLine, kTextFontPixels);
  buttonPanel = makeControl<QWidget>(rightPanel, "buttonPanel");
  buttonPanel->setFixedWidth(kButtonPanelWidth);
  finishButton = makeControl<QPushButton>(buttonPanel, "finishButton");
  finishButton->setText(QStringLiteral("Fahrt abschließen"));
  finishButton->setFixedHeight(17);
  setFontPixels(*finishButton, kFinishButtonFontPixels, FontWeight::bold);
  menuLabel = makeControl<ClickLabel>(buttonPanel, "menuLabel");
  menuLabel->setText(QStringLiteral("Menü"));
  menuLabel->setAlignment(Qt::AlignCenter);
  setFontPixels(*menuLabel, 19, FontWeight::bold);
  auto* buttons = withoutMargins(new QVBoxLayout(buttonPanel));
  buttons->addWidget(finishButton);
  buttons->addWidget(menuLabel, 1);
  // Stop names, the terminus and the damages come from outside: never taken for markup.
  for (QLabel* line :
       {static_cast<QLabel*>(clockLine), passengerLine, static_cast<QLabel*>(temperatureLine)}) {
    line->setTextFormat(Qt::PlainText);
  }
  auto* right = withoutMargins(new QHBoxLayout(rightPanel));
  right->addWidget(temperatureLine, 1);
  right->addWidget(buttonPanel);

  auto* root = withoutMargins(new QHBoxLayout(this));
  root->addWidget(linesPanel, 1);
  root->addWidget(rightPanel);

  refreshTimer = new QTimer(this);
  refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
  refreshTimer->setInterval(kRefreshIntervalMs);
  connect(refreshTimer, &QTimer::timeout, this, &InfoBarWindow::refresh);
  connect(menuLabel, &ClickLabel::clicked, this,
          [this] { runGuarded(this, app_.engine.language, [this] { toggleMenu(); }); });
  connect(temperatureLine, &ClickLabel::clicked, this,
          [this] { runGuarded(this, app_.engine.language, [this] { confirmSchedule(); }); });
  onClick(finishButton, this, app_.engine.language, &InfoBarWindow::finishTour);
}

void InfoBarWindow::setUp() {
  const QRect screen = screenArea();
  move(screen.x() + screen.width() - width(), screen.y());

  EngineContext& engine = app_.engine;
  std::vector<SpeedCamera> cameras;
  runCreationStep(engine.userInterface, engine.language, engine.log,
                  [&] { loadCameras(engine.programDir, cameras); });
  runCreationStep(engine.userInterface, engine.language, engine.log, [&] { bar_.loadJobFile(); });
  // Whatever failed before, the reader runs: the other windows and the servers rely on it.
  engine.startReader(std::move(cameras));
}

void InfoBarWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, app_.engine.language, *event, [this] { onShown(); });
}

void InfoBarWindow::onShown() {
  EngineContext& engine = app_.engine;
  try {
    WindowCaptions captions(app_.windows);
    if (engine.language.applyLanguage(captions) == Language::ApplyResult::passengerLimitInvalid) {
      engine.log.note("auftragInfos.cfg: the passenger limit on line 3 is no whole number");
    }
  } catch (const std::exception&) {
    // The captions keep their texts; the bar works as before.
  }
  bar_.showStartTexts();
  menuLabel->setText(QString::fromStdString(engine.language.menuText()));
  render();
  app_.windows.settings->loadSettings();
  refreshTimer->start();
  app_.windows.accident->requestTimer->start();
  if (!engine.firewallRegistration.registerRules(platform::executablePath(), std::cout)) {
    engine.log.note("the firewall rules could not be registered");
    engine.userInterface.showModalMessage(engine.language.firewallErrorText());
  }
}

void InfoBarWindow::refresh() {
  bar_.tick(settings());
  render();
}

BarSettings InfoBarWindow::settings() const {
  const SettingsPanel& settingsPanel = *app_.windows.settings;
  return {settingsPanel.updateRateSlider->value(), settingsPanel.showDelayBox->isChecked(),
          settingsPanel.showSpeedBox->isChecked()};
}

void InfoBarWindow::render() {
  const InfoBarLines& lines = bar_.lines();
  showLine(*clockLine, lines.clockLine());
  fitFontPixels(*clockLine, kClockLineFontPixels, kLeastFontPixels);
  showLine(*passengerLine, lines.passengerLine());
  fitFontPixels(*passengerLine, kTextFontPixels, kLeastFontPixels);
  temperatureLine->setText(labelText(lines.rightText()));
  fitFontPixels(*temperatureLine, kTextFontPixels, kLeastFontPixels);
  const bool finishEnabled = app_.engine.tourFinish.enabled();
  finishButton->setEnabled(finishEnabled);
  app_.windows.menu->finishButton->setEnabled(finishEnabled);
}

void InfoBarWindow::toggleMenu() {
  MenuPanel& menu = *app_.windows.menu;
  menu.setVisible(!menu.isVisible());
  focusSimulator(app_.engine);
}

void InfoBarWindow::confirmSchedule() {
  bar_.confirmSchedule();
  app_.windows.timetable->loadTimetableImage();
  focusSimulator(app_.engine);
}

void InfoBarWindow::finishTour() {
  EngineContext& engine = app_.engine;
  const auto outcome =
      engine.tourFinish.request(engine.reader(), engine.store.get(slot::tankLevel),
                                app_.windows.accident->excusedAccidentCount(), engine.programDir);
  if (outcome == TourFinish::Outcome::tourNotComplete) {
    engine.userInterface.showModalMessage(engine.language.finishFirstText());
    return;
  }
  // Both finish buttons grey out now, not at the next tick; the career application's
  // "buttonenable.anfrage" enables them again.
  render();
  app_.windows.jobText->hide();
}

void InfoBarWindow::showDamageLine(const std::string& text) {
  bar_.showDamageLine(text);
  render();
}

void InfoBarWindow::releaseDamageLine() { bar_.releaseDamageLine(); }

void InfoBarWindow::showNotice(const std::string& text) {
  bar_.showNotice(text);
  render();
}

void InfoBarWindow::closeEvent(QCloseEvent* event) {
  // The main window: closing it ends the program, whichever other windows are open.
  QWidget::closeEvent(event);
  QCoreApplication::quit();
}

}  // namespace kandrel
