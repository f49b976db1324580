#include "overlay/infoleisteu.h"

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

#include "accident/unfallu.h"
#include "app/click_label.h"
#include "app/control_font.h"
#include "app/creation_step.h"
#include "app/engine_context.h"
#include "app/fitting_font.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "app/window_captions.h"
#include "bridge/camera_list.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/fahrplanu.h"
#include "overlay/firewall_rules.h"
#include "overlay/infosu.h"
#include "platform/decimal_separator.h"
#include "platform/executable_path.h"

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
    case LineColour::white: return Qt::white;
    case LineColour::yellow: return Qt::yellow;
    case LineColour::red: return Qt::red;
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
// cameras before it are kept and the failure is reported.
void loadCameras(const std::filesystem::path& programDir, std::vector<TBlitzer>& cameras) {
  CameraList list = loadCameraList(programDir);
  cameras = std::move(list.cameras);
  if (list.badRecordLine) {
    throw std::runtime_error("blitzer.cfg: the camera record at line " +
                             std::to_string(*list.badRecordLine) + " cannot be read");
  }
}

}  // namespace

TInfoleiste::TInfoleiste(AppContext& app)
    : app_(app),
      bar_({app.engine.programDir, app.engine.store, app.engine.language, app.engine.breakState,
            app.engine.accidentSignals, app.engine.tourFinish, *app.engine.platform.simulator,
            platform::userDecimalSeparator()}) {
  setObjectName(QStringLiteral("Infoleiste"));
  setWindowTitle(QStringLiteral("Infoleiste"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setFixedSize(kDesignWidth, kDesignHeight);

  Panel2 = makeControl<QWidget>(this, "Panel2");
  Label2 = makeControl<QLabel>(Panel2, "Label2");
  Label2->setFixedHeight(25);
  Label2->setAlignment(Qt::AlignCenter);
  setFontPixels(*Label2, kClockLineFontPixels, FontWeight::bold);
  Label4 = makeControl<QLabel>(Panel2, "Label4");
  Label4->setAlignment(Qt::AlignCenter);
  setFontPixels(*Label4, kTextFontPixels);
  auto* lines = withoutMargins(new QVBoxLayout(Panel2));
  lines->addWidget(Label2);
  lines->addWidget(Label4, 1);

  Panel3 = makeControl<QWidget>(this, "Panel3");
  Panel3->setFixedWidth(kRightPanelWidth);
  Label5 = makeControl<ClickLabel>(Panel3, "Label5");
  Label5->setText(QString::fromUtf8(InfoBarLines::kProductName));
  Label5->setAlignment(Qt::AlignCenter);
  Label5->setWordWrap(true);
  setFontPixels(*Label5, kTextFontPixels);
  Panel1 = makeControl<QWidget>(Panel3, "Panel1");
  Panel1->setFixedWidth(kButtonPanelWidth);
  Button1 = makeControl<QPushButton>(Panel1, "Button1");
  Button1->setText(QStringLiteral("Fahrt abschließen"));
  Button1->setFixedHeight(17);
  setFontPixels(*Button1, kFinishButtonFontPixels, FontWeight::bold);
  Label1 = makeControl<ClickLabel>(Panel1, "Label1");
  Label1->setText(QStringLiteral("Menü"));
  Label1->setAlignment(Qt::AlignCenter);
  setFontPixels(*Label1, 19, FontWeight::bold);
  auto* buttons = withoutMargins(new QVBoxLayout(Panel1));
  buttons->addWidget(Button1);
  buttons->addWidget(Label1, 1);
  auto* right = withoutMargins(new QHBoxLayout(Panel3));
  right->addWidget(Label5, 1);
  right->addWidget(Panel1);

  auto* root = withoutMargins(new QHBoxLayout(this));
  root->addWidget(Panel2, 1);
  root->addWidget(Panel3);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kRefreshIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TInfoleiste::Timer1Timer);
  connect(Label1, &ClickLabel::clicked, this, [this] { runGuarded(this, [this] { Label1Click(); }); });
  connect(Label5, &ClickLabel::clicked, this, [this] { runGuarded(this, [this] { Label5Click(); }); });
  onClick(Button1, this, &TInfoleiste::Button1Click);
}

void TInfoleiste::FormCreate() {
  const QRect screen = screenArea();
  move(screen.x() + screen.width() - width(), screen.y());

  EngineContext& engine = app_.engine;
  std::vector<TBlitzer> cameras;
  runCreationStep(engine.userInterface, [&] { loadCameras(engine.programDir, cameras); });
  runCreationStep(engine.userInterface, [&] { bar_.loadJobFile(); });
  // Whatever failed before, the reader runs: the other windows and the servers rely on it.
  engine.startReader(std::move(cameras));
}

void TInfoleiste::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

void TInfoleiste::FormShow() {
  EngineContext& engine = app_.engine;
  try {
    WindowCaptions captions(app_.windows);
    engine.language.applyLanguage(captions);
  } catch (const std::exception&) {
    // The captions keep their texts; the bar works as before.
  }
  bar_.showStartTexts();
  Label1->setText(QString::fromStdString(engine.language.menuText()));
  render();
  app_.windows.Einstellungen->loadSettings();
  Timer1->start();
  app_.windows.Unfall->Timer1->start();
  if (!RegisterFirewallRules(*engine.platform.firewall, platform::executablePath(), std::cout)) {
    engine.userInterface.showModalMessage(engine.language.firewallErrorText());
  }
}

void TInfoleiste::Timer1Timer() { leisteKomplettAktualisieren(); }

void TInfoleiste::leisteKomplettAktualisieren() {
  bar_.tick(settings());
  render();
}

BarSettings TInfoleiste::settings() const {
  const TEinstellungen& settingsPanel = *app_.windows.Einstellungen;
  return {settingsPanel.TrackBar2->value(), settingsPanel.CheckBox2->isChecked(),
          settingsPanel.CheckBox3->isChecked()};
}

void TInfoleiste::render() {
  const InfoBarLines& lines = bar_.lines();
  showLine(*Label2, lines.clockLine());
  fitFontPixels(*Label2, kClockLineFontPixels, kLeastFontPixels);
  showLine(*Label4, lines.passengerLine());
  fitFontPixels(*Label4, kTextFontPixels, kLeastFontPixels);
  Label5->setText(labelText(lines.rightText()));
  fitFontPixels(*Label5, kTextFontPixels, kLeastFontPixels);
  const bool finishEnabled = app_.engine.tourFinish.enabled();
  Button1->setEnabled(finishEnabled);
  app_.windows.Infos->Button6->setEnabled(finishEnabled);
}

void TInfoleiste::Label1Click() {
  TInfos& menu = *app_.windows.Infos;
  menu.setVisible(!menu.isVisible());
  focusSimulator(app_.engine);
}

void TInfoleiste::Label5Click() {
  bar_.confirmSchedule();
  app_.windows.Fahrplan->loadTimetableImage();
  focusSimulator(app_.engine);
}

void TInfoleiste::Button1Click() {
  EngineContext& engine = app_.engine;
  const auto outcome = engine.tourFinish.request(
      engine.reader(), engine.store.get(slot::tankLevel),
      app_.windows.Unfall->excusedAccidentCount(), engine.programDir);
  if (outcome == TourFinish::Outcome::tourNotComplete) {
    engine.userInterface.showModalMessage(engine.language.finishFirstText());
    return;
  }
  // Both finish buttons grey out now, not at the next tick; the career application's
  // "buttonenable.anfrage" enables them again.
  render();
  app_.windows.AuftragAnzeige->hide();
}

void TInfoleiste::showDamageLine(const std::string& text) {
  bar_.showDamageLine(text);
  render();
}

void TInfoleiste::releaseDamageLine() { bar_.releaseDamageLine(); }

void TInfoleiste::closeEvent(QCloseEvent* event) {
  // The main window: closing it ends the program, whichever other windows are open.
  QWidget::closeEvent(event);
  QCoreApplication::quit();
}

}  // namespace kandrel
