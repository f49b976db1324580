#include "ui/info_bar_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "context/engine_context.h"
#include "bridge/camera_list.h"
#include "common/exchange/exchange_files.h"
#include "platform/decimal_separator.h"
#include "ui/click_label.h"
#include "ui/control_font.h"
#include "ui/creation_step.h"
#include "ui/fitting_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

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
// The devices' line takes its height from the passenger line, whose text shrinks to make room.
constexpr int kDevicesAskLinePixels = 11;
constexpr int kDevicesAskLineHeight = 12;
constexpr int kPassengerLineBesideItPixels = 12;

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

// A centred line of text from outside (stop names, the terminus, damages): never taken for markup.
template <class Line>
Line* textLine(QWidget* parent, const char* name, int fontPixels,
               FontWeight weight = FontWeight::normal) {
  auto* line = makeControl<Line>(parent, name);
  line->setAlignment(Qt::AlignCenter);
  line->setTextFormat(Qt::PlainText);
  setFontPixels(*line, fontPixels, weight);
  return line;
}

// Puts the controls side by side or one over the other, without margins, each with its stretch.
void arrange(QBoxLayout* layout, std::initializer_list<std::pair<QWidget*, int>> controls) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const auto& [control, stretch] : controls) layout->addWidget(control, stretch);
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

InfoBarWindow::InfoBarWindow(EngineContext& engine)
    : engine_(engine),
      bar_({engine.programDir, engine.store, engine.language, engine.breakState,
            engine.accidentSignals, engine.tourFinish, *engine.platform.simulator,
            platform::userDecimalSeparator(),
            [&engine](const std::filesystem::path& file) { reportStuckFile(engine, file); }}) {
  setObjectName(QStringLiteral("infoBar"));
  setWindowTitle(QStringLiteral("Infoleiste"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setFixedSize(kDesignWidth, kDesignHeight);

  // Left the clock line over the passenger line; right the temperature line beside the finish
  // button over the menu label.
  auto* linesPanel = makeControl<QWidget>(this, "linesPanel");
  clockLine_ = textLine<QLabel>(linesPanel, "clockLine", kClockLineFontPixels, FontWeight::bold);
  clockLine_->setFixedHeight(25);
  passengerLine_ = textLine<QLabel>(linesPanel, "passengerLine", kTextFontPixels);
  devicesAskLine_ = textLine<QLabel>(linesPanel, "devicesAskLine", kDevicesAskLinePixels);
  devicesAskLine_->setFixedHeight(kDevicesAskLineHeight);
  showLine(*devicesAskLine_, {"", LineColour::yellow});
  devicesAskLine_->hide();
  arrange(new QVBoxLayout(linesPanel),
          {{clockLine_, 0}, {passengerLine_, 1}, {devicesAskLine_, 0}});

  auto* rightPanel = makeControl<QWidget>(this, "rightPanel");
  rightPanel->setFixedWidth(kRightPanelWidth);
  temperatureLine_ = textLine<ClickLabel>(rightPanel, "temperatureLine", kTextFontPixels);
  temperatureLine_->setText(QString::fromUtf8(InfoBarLines::kProductName));
  temperatureLine_->setWordWrap(true);
  auto* buttonPanel = makeControl<QWidget>(rightPanel, "buttonPanel");
  buttonPanel->setFixedWidth(kButtonPanelWidth);
  finishButton_ = makeControl<QPushButton>(buttonPanel, "finishButton");
  finishButton_->setText(QStringLiteral("Fahrt abschließen"));
  finishButton_->setFixedHeight(17);
  setFontPixels(*finishButton_, kFinishButtonFontPixels, FontWeight::bold);
  menuLabel_ = makeControl<ClickLabel>(buttonPanel, "menuLabel");
  menuLabel_->setText(QStringLiteral("Menü"));
  menuLabel_->setAlignment(Qt::AlignCenter);
  setFontPixels(*menuLabel_, 19, FontWeight::bold);
  arrange(new QVBoxLayout(buttonPanel), {{finishButton_, 0}, {menuLabel_, 1}});
  arrange(new QHBoxLayout(rightPanel), {{temperatureLine_, 1}, {buttonPanel, 0}});
  arrange(new QHBoxLayout(this), {{linesPanel, 1}, {rightPanel, 0}});

  refreshTimer_ = new QTimer(this);
  refreshTimer_->setObjectName(QStringLiteral("refreshTimer"));
  refreshTimer_->setInterval(kRefreshIntervalMs);
  connect(refreshTimer_, &QTimer::timeout, this, &InfoBarWindow::refresh);
  connect(menuLabel_, &ClickLabel::clicked, this, &InfoBarWindow::menuClicked);
  connect(temperatureLine_, &ClickLabel::clicked, this,
          [this] { runGuarded(this, engine_.language, [this] { confirmSchedule(); }); });
  connect(finishButton_, &QPushButton::clicked, this, &InfoBarWindow::finishClicked);
}

void InfoBarWindow::setUp() {
  const QRect screen = screenArea();
  move(screen.x() + screen.width() - width(), screen.y());

  std::vector<SpeedCamera> cameras;
  runCreationStep(engine_.userInterface, engine_.language, engine_.log,
                  [&] { loadCameras(engine_.programDir, cameras); });
  runCreationStep(engine_.userInterface, engine_.language, engine_.log,
                  [&] { bar_.loadJobFile(); });
  // Whatever failed before, the reader runs: the other windows and the servers rely on it.
  engine_.startReader(std::move(cameras));
}

void InfoBarWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { Q_EMIT shown(); });
}

void InfoBarWindow::showStartTexts() {
  bar_.showStartTexts();
  menuLabel_->setText(QString::fromStdString(engine_.language.text(TextKey::menu)));
  render();
}

void InfoBarWindow::startRefreshing() { refreshTimer_->start(); }
void InfoBarWindow::stopRefreshing() { refreshTimer_->stop(); }

void InfoBarWindow::refresh() {
  bar_.tick(settings());
  render();
}

BarSettings InfoBarWindow::settings() const {
  const exchange::SettingsValues& values = engine_.overlaySettings.values();
  return {values.updateRate, values.showDelay, values.showSpeed};
}

void InfoBarWindow::render() {
  const InfoBarLines& lines = bar_.lines();
  showLine(*clockLine_, lines.clockLine());
  fitFontPixels(*clockLine_, kClockLineFontPixels, kLeastFontPixels);
  const bool devicesAsk = showDevicesAsking();
  showLine(*passengerLine_, lines.passengerLine());
  fitFontPixels(*passengerLine_, devicesAsk ? kPassengerLineBesideItPixels : kTextFontPixels,
                kLeastFontPixels);
  temperatureLine_->setText(labelText(lines.rightText()));
  fitFontPixels(*temperatureLine_, kTextFontPixels, kLeastFontPixels);
  const bool finishAllowed = engine_.tourFinish.enabled();
  finishButton_->setEnabled(finishAllowed);
  if (finishAllowed_ != finishAllowed) {
    finishAllowed_ = finishAllowed;
    Q_EMIT finishAllowedChanged(finishAllowed);
  }
}

bool InfoBarWindow::showDevicesAsking() {
  const std::size_t asking = engine_.approvals.askingDevices(ApprovalBook::Clock::now());
  devicesAskLine_->setVisible(asking > 0);
  if (asking == 0) return false;
  devicesAskLine_->setText(QString::fromStdString(
      engine_.language.textWith(TextKey::devicesAskToConnect, std::to_string(asking))));
  return true;
}

void InfoBarWindow::confirmSchedule() {
  bar_.confirmSchedule();
  Q_EMIT scheduleConfirmed();
  focusSimulator(engine_);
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
