#include "ui/settings_panel.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "context/engine_context.h"
#include "overlay/kandrel_settings.h"
#include "overlay/key_combination_text.h"
#include "overlay/panel_placement.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_hotkey.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 322;
// The design height, a row for the hotkey and the switch for every device on the network.
constexpr int kDesignHeight = 520;
constexpr int kDesignAlpha = 204;
constexpr int kSaveDelayMs = 3333;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

enum class Kind { text, slider, checkBox, keyEdit, button };

// A control of the panel, in the order they are made (a text made after its box lies above it).
// Texts have a font (0 pixels: the panel's own), an alignment and may wrap; a check box keeps its
// own size at its place's corner.
struct PanelControl {
  Kind kind;
  const char* name;
  const char* caption;
  QRect place;
  int fontPixels = 0;
  FontWeight weight = FontWeight::normal;
  Qt::Alignment alignment = kLeft;
  bool wraps = false;
};

const PanelControl kControls[] = {
    {Kind::text,
     "transparencyLabel",
     "Transparenz:",
     {8, 8, 176, 32},
     16,
     FontWeight::bold,
     kRight},
    {Kind::slider, "opacitySlider", "", {192, 12, 96, 24}},
    {Kind::text,
     "updateRateLabel",
     "Aktualisierungsrate der angezeigten Daten:",
     {8, 56, 304, 48},
     16,
     FontWeight::bold,
     kLeft,
     true},
    {Kind::slider, "updateRateSlider", "", {8, 112, 304, 24}},
    {Kind::text, "lowLabel", "niedrig", {8, 136, 150, 24}, 0, FontWeight::normal, kTopLeft},
    {Kind::text,
     "highLabel",
     "hoch",
     {168, 136, 136, 24},
     0,
     FontWeight::normal,
     Qt::AlignRight | Qt::AlignTop},
    {Kind::text,
     "positionLabel",
     "Position der Leiste:",
     {8, 176, 176, 32},
     16,
     FontWeight::bold,
     kRight},
    {Kind::slider, "horizontalOffsetSlider", "", {192, 178, 120, 24}},
    {Kind::slider, "topSlider", "", {192, 216, 120, 24}},
    {Kind::button, "resetPositionButton", "Position zurücksetzen", {40, 214, 144, 22}},
    {Kind::checkBox, "smallSymbolBox", "", {8, 248, 0, 0}},
    {Kind::text,
     "smallSymbolLabel",
     "\"KDL einblenden\" Button durch kleines Symbol ersetzen",
     {25, 251, 290, 32},
     11,
     FontWeight::normal,
     kTopLeft,
     true},
    {Kind::checkBox, "showDelayBox", "", {8, 288, 0, 0}},
    {Kind::text, "showDelayLabel", "Abweichung vom Fahrplan anzeigen", {25, 292, 292, 15}},
    {Kind::checkBox, "showSpeedBox", "", {8, 320, 0, 0}},
    {Kind::text, "showSpeedLabel", "Geschwindigkeit anzeigen", {26, 324, 292, 15}},
    {Kind::text,
     "hotkeyLabel",
     "Tastenkürzel aus/ein:",
     {8, 358, 176, 24},
     12,
     FontWeight::normal,
     kRight},
    {Kind::keyEdit, "hotkeyEdit", "", {192, 358, 120, 24}},
    {Kind::button, "aiCollisionsButton", "Kollisionen mit KI deaktivieren", {7, 398, 310, 25}},
    {Kind::checkBox, "allowEveryDeviceBox", "", {8, 432, 0, 0}},
    {Kind::text, "allowEveryDeviceLabel", "Alle Geräte im Netzwerk erlauben", {25, 435, 292, 16}},
    {Kind::text,
     "allowEveryDeviceMeaning",
     "Dann darf jedes Gerät in deinem Netzwerk ohne Nachfrage die Fernanzeige nutzen: die Werte "
     "des Busses lesen, Fahrkarten verkaufen, Geld nehmen und Türen öffnen.",
     {25, 453, 292, 62},
     11,
     FontWeight::normal,
     kTopLeft,
     true},
    {Kind::button, "closeButton", "X", {296, 0, 25, 25}},
};

QWidget* makeControl(QWidget* panel, const PanelControl& spec) {
  const QString caption = QString::fromUtf8(spec.caption);
  QWidget* control = nullptr;
  switch (spec.kind) {
    case Kind::text: {
      auto* label = new QLabel(caption, panel);
      label->setWordWrap(spec.wraps);
      if (spec.fontPixels > 0) setFontPixels(*label, spec.fontPixels, spec.weight);
      label->setAlignment(spec.alignment);
      control = label;
      break;
    }
    case Kind::slider: {
      auto* slider = new QSlider(Qt::Horizontal, panel);
      slider->setTickPosition(QSlider::NoTicks);
      control = slider;
      break;
    }
    case Kind::checkBox:
      control = new QCheckBox(panel);
      break;
    case Kind::keyEdit:
      control = new QKeySequenceEdit(panel);
      break;
    case Kind::button:
      control = new QPushButton(caption, panel);
      break;
  }
  control->setObjectName(QString::fromLatin1(spec.name));
  if (spec.place.isEmpty()) {
    control->move(spec.place.topLeft());
  } else {
    control->setGeometry(spec.place);
  }
  return control;
}

template <class Control>
Control* controlOf(QWidget& panel, const char* name) {
  return panel.findChild<Control*>(QString::fromLatin1(name));
}

QSlider* sliderOf(QWidget& panel, const char* name, exchange::IntRange range) {
  auto* slider = controlOf<QSlider>(panel, name);
  slider->setRange(range.lowest, range.highest);
  return slider;
}

}  // namespace

SettingsPanel::SettingsPanel(EngineContext& engine)
    : engine_(engine),
      hotkey_(std::make_unique<OverlayHotkey>(engine, [this] { Q_EMIT hotkeyPressed(); })) {
  setObjectName(QStringLiteral("settingsPanel"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette texts = palette();
  texts.setColor(QPalette::WindowText, Qt::white);
  setPalette(texts);
  setFixedSize(kDesignWidth, kDesignHeight);

  for (const PanelControl& control : kControls) makeControl(this, control);
  const exchange::SettingsRanges& ranges = engine_.overlaySettings.ranges();
  opacitySlider_ = sliderOf(*this, "opacitySlider", ranges.transparency);
  updateRateSlider_ = sliderOf(*this, "updateRateSlider", ranges.updateRate);
  horizontalOffsetSlider_ = sliderOf(*this, "horizontalOffsetSlider", ranges.horizontalOffset);
  topSlider_ = sliderOf(*this, "topSlider", ranges.top);
  smallSymbolBox_ = controlOf<QCheckBox>(*this, "smallSymbolBox");
  showDelayBox_ = controlOf<QCheckBox>(*this, "showDelayBox");
  showSpeedBox_ = controlOf<QCheckBox>(*this, "showSpeedBox");
  hotkeyEdit_ = controlOf<QKeySequenceEdit>(*this, "hotkeyEdit");
  aiCollisionsButton_ = controlOf<QPushButton>(*this, "aiCollisionsButton");
  allowEveryDeviceBox_ = controlOf<QCheckBox>(*this, "allowEveryDeviceBox");
  auto* closeButton = controlOf<QPushButton>(*this, "closeButton");
  auto* resetPositionButton = controlOf<QPushButton>(*this, "resetPositionButton");
  grantKeyboardWhileTyping(*hotkeyEdit_, engine_);
  for (const OverlaySetting setting :
       {OverlaySetting::transparency, OverlaySetting::updateRate, OverlaySetting::horizontalOffset,
        OverlaySetting::top, OverlaySetting::smallSymbol, OverlaySetting::showDelay,
        OverlaySetting::showSpeed}) {
    showSetting(setting);
  }

  saveTimer_ = new QTimer(this);
  saveTimer_->setObjectName(QStringLiteral("saveTimer"));
  saveTimer_->setInterval(kSaveDelayMs);

  // The controls edit the model; whatever changes it, the controls show and the save follows.
  OverlaySettings& settings = engine_.overlaySettings;
  const auto guarded = [this](auto change) {
    return
        [this, change](auto value) { runGuarded(this, engine_.language, [&] { change(value); }); };
  };
  connect(opacitySlider_, &QSlider::valueChanged, this,
          guarded([&settings](int value) { settings.setTransparency(value); }));
  connect(updateRateSlider_, &QSlider::valueChanged, this,
          guarded([&settings](int value) { settings.setUpdateRate(value); }));
  connect(horizontalOffsetSlider_, &QSlider::valueChanged, this,
          guarded([&settings](int value) { settings.setHorizontalOffset(value); }));
  connect(topSlider_, &QSlider::valueChanged, this,
          guarded([&settings](int value) { settings.setTop(value); }));
  connect(smallSymbolBox_, &QCheckBox::toggled, this,
          guarded([&settings](bool checked) { settings.setSmallSymbol(checked); }));
  connect(showDelayBox_, &QCheckBox::toggled, this,
          guarded([&settings](bool checked) { settings.setShowDelay(checked); }));
  connect(showSpeedBox_, &QCheckBox::toggled, this,
          guarded([&settings](bool checked) { settings.setShowSpeed(checked); }));
  settingsHeard_ = settings.listen([this](OverlaySetting setting) {
    showSetting(setting);
    startDelayedSave();
  });
  const auto guardedHandler = [this](void (SettingsPanel::*handler)()) {
    return [this, handler] { runGuarded(this, engine_.language, [&] { (this->*handler)(); }); };
  };
  connect(saveTimer_, &QTimer::timeout, this, guardedHandler(&SettingsPanel::finishDelayedSave));
  connect(hotkeyEdit_, &QKeySequenceEdit::editingFinished, this,
          guardedHandler(&SettingsPanel::changeHotkey));
  connect(allowEveryDeviceBox_, &QCheckBox::toggled, this,
          guardedHandler(&SettingsPanel::switchAllowEveryDevice));
  onClick(aiCollisionsButton_, this, engine_.language, &SettingsPanel::switchAiCollisionsOff);
  onClick(closeButton, this, engine_.language, &SettingsPanel::closePanel);
  onClick(resetPositionButton, this, engine_.language, &SettingsPanel::resetPosition);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::setUp(QSize barSize) {
  const QRect screen = screenArea();
  move(rightEdgeLeft(screen.width(), width()), y());
  const auto barRanges =
      settingsRanges({screen.width(), screen.height()}, barSize.width(), barSize.height());
  const exchange::SettingsRanges& ranges = engine_.overlaySettings.ranges();
  engine_.overlaySettings.setPositionRanges(
      {barRanges.horizontalOffset.lowest, ranges.horizontalOffset.highest},
      {ranges.top.lowest, barRanges.top.highest});
  horizontalOffsetSlider_->setMinimum(barRanges.horizontalOffset.lowest);
  topSlider_->setMaximum(barRanges.top.highest);
  hotkey_->start();
  showHotkey();
  const QSignalBlocker quiet(allowEveryDeviceBox_);
  allowEveryDeviceBox_->setChecked(engine_.remoteDevices.allowsEveryDevice());
}

void SettingsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { Q_EMIT shown(); });
}

void SettingsPanel::showSetting(OverlaySetting setting) {
  const exchange::SettingsValues& values = engine_.overlaySettings.values();
  const auto show = [](auto* control, auto value) {
    const QSignalBlocker quiet(control);
    if constexpr (std::is_same_v<decltype(value), bool>) {
      control->setChecked(value);
    } else {
      control->setValue(value);
    }
  };
  switch (setting) {
    case OverlaySetting::transparency:
      return show(opacitySlider_, values.transparency);
    case OverlaySetting::updateRate:
      return show(updateRateSlider_, values.updateRate);
    case OverlaySetting::horizontalOffset:
      return show(horizontalOffsetSlider_, values.horizontalOffset);
    case OverlaySetting::top:
      return show(topSlider_, values.top);
    case OverlaySetting::smallSymbol:
      return show(smallSymbolBox_, values.smallSymbol);
    case OverlaySetting::showDelay:
      return show(showDelayBox_, values.showDelay);
    case OverlaySetting::showSpeed:
      return show(showSpeedBox_, values.showSpeed);
  }
}

bool SettingsPanel::confirmAiCollisionsOff() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"),
                  QString::fromStdString(engine_.language.collisionWarningText()),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Yes;
}

void SettingsPanel::switchAiCollisionsOff() {
  if (!confirmAiCollisionsOff()) return;
  aiCollisionsButton_->hide();
  engine_.jobControls.aiCollisionsOff.store(true);
  exchange::writeMarker(engine_.programDir, exchange::kCollisionMarker);
}

void SettingsPanel::closePanel() {
  hide();
  focusSimulator(engine_);
}

void SettingsPanel::resetPosition() {
  engine_.overlaySettings.setHorizontalOffset(0);
  engine_.overlaySettings.setTop(0);
  focusSimulator(engine_);
}

void SettingsPanel::startDelayedSave() {
  if (!saveTimer_->isActive()) saveTimer_->start();
}

void SettingsPanel::finishDelayedSave() {
  saveTimer_->stop();
  engine_.overlaySettings.save();
}

void SettingsPanel::changeHotkey() {
  const QKeySequence typed = hotkeyEdit_->keySequence();
  if (typed.isEmpty()) {
    showHotkey();
    return;
  }
  // Only the first combination counts: the edit takes up to four in a row.
  const QKeySequence first(typed[0]);
  const auto combination =
      parseKeyCombination(first.toString(QKeySequence::PortableText).toStdString());
  if (!combination) {
    showHotkey();
    engine_.userInterface.showModalMessage(engine_.language.textWith(
        TextKey::hotkeyUnusable, first.toString(QKeySequence::NativeText).toStdString()));
    return;
  }
  hotkey_->change(*combination);
  showHotkey();
}

void SettingsPanel::switchAllowEveryDevice() {
  const bool allow = allowEveryDeviceBox_->isChecked();
  engine_.remoteDevices.allowEveryDevice(allow);
  changeKandrelSettings(engine_.programDir, [allow](KandrelSettings& settings) {
    settings.allowEveryRemoteDevice = allow;
  });
}

void SettingsPanel::showHotkey() {
  hotkeyEdit_->setKeySequence(
      QKeySequence::fromString(QString::fromStdString(keyCombinationText(hotkey_->combination())),
                               QKeySequence::PortableText));
}

}  // namespace kandrel
