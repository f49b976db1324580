/*
 * Builds a fixed-size panel from a table of controls and keeps it in step with the engine's
 * overlay settings. A slider or box writes to the model; the model's listener then updates the
 * control with its signals blocked and starts the delayed save. The two device boxes skip that
 * path: they tell the engine and write Kandrel's own settings straight away. setUp() has to follow
 * the constructor, since it fits the position ranges to the bar, starts the hotkey and loads the
 * device boxes.
 */
#include "ui/settings_panel.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "bar/panel_placement.h"
#include "common/exchange/kandrel_settings.h"
#include "common/key_combination_text.h"
#include "context/engine_context.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_hotkey.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 322;
// The design height, a row for the hotkey and the switch for every device on the network.
constexpr int kDesignHeight = 548;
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
  // Becomes the widget's object name, the key by which controlOf() finds it, so it must be unique
  // within the panel.
  const char* name;
  const char* caption;
  QRect place;
  int fontPixels = 0;
  // Takes effect only with fontPixels above 0, because makeControl() sets size and weight
  // together.
  FontWeight weight = FontWeight::normal;
  Qt::Alignment alignment = kLeft;
  bool wraps = false;
};

// Coordinates are pixels within the panel. The lowest row, neverAskLabel, ends at 521 + 16 = 537,
// which leaves 11 pixels of the design height of 548; a further row below it needs a taller panel.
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
    {Kind::checkBox, "neverAskBox", "", {8, 518, 0, 0}},
    {Kind::text, "neverAskLabel", "Nie fragen, unbekannte Geräte ablehnen", {25, 521, 292, 16}},
    {Kind::button, "closeButton", "X", {296, 0, 25, 25}},
};

// Makes the widget for one table row as a child of the panel, which deletes it along with itself.
// Fields that a kind does not use, such as the caption of a slider, are ignored.
QWidget* makeControl(QWidget* panel, const PanelControl& row) {
  const QString caption = QString::fromUtf8(row.caption);
  QWidget* control = nullptr;
  switch (row.kind) {
    case Kind::text: {
      auto* label = new QLabel(caption, panel);
      label->setWordWrap(row.wraps);
      if (row.fontPixels > 0) setFontPixels(*label, row.fontPixels, row.weight);
      label->setAlignment(row.alignment);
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
  control->setObjectName(QString::fromLatin1(row.name));
  // A place such as {8, 248, 0, 0} counts as empty. setGeometry() would shrink the control to
  // nothing, so it is only moved to (8, 248).
  if (row.place.isEmpty()) {
    control->move(row.place.topLeft());
  } else {
    control->setGeometry(row.place);
  }
  return control;
}

// Gives null when no child has both this name and this type. The constructor relies on that to
// tell a slider from a check box.
template <class Control>
Control* controlOf(QWidget& panel, const char* name) {
  return panel.findChild<Control*>(QString::fromLatin1(name));
}

// The control that shows and edits each of the overlay's settings.
struct SettingControl {
  OverlaySetting setting;
  const char* name;
};
// Each setting the model can report needs a row, because showSetting() looks its control up here.
// The names must match those in kControls.
constexpr SettingControl kSettingControls[] = {
    {OverlaySetting::transparency, "opacitySlider"},
    {OverlaySetting::updateRate, "updateRateSlider"},
    {OverlaySetting::horizontalOffset, "horizontalOffsetSlider"},
    {OverlaySetting::top, "topSlider"},
    {OverlaySetting::smallSymbol, "smallSymbolBox"},
    {OverlaySetting::showDelay, "showDelayBox"},
    {OverlaySetting::showSpeed, "showSpeedBox"},
};

// A setting without a case of its own gets 0 to 1, the two values of a switch.
exchange::IntRange rangeOf(const exchange::SettingsRanges& ranges, OverlaySetting setting) {
  switch (setting) {
    case OverlaySetting::transparency:
      return ranges.transparency;
    case OverlaySetting::updateRate:
      return ranges.updateRate;
    case OverlaySetting::horizontalOffset:
      return ranges.horizontalOffset;
    case OverlaySetting::top:
      return ranges.top;
    default:
      return {0, 1};
  }
}

}  // namespace

// The hotkey object is made here but started only in setUp(), which leaves time to connect to
// hotkeyPressed.
SettingsPanel::SettingsPanel(EngineContext& engine)
    : engine_(engine),
      hotkey_(std::make_unique<OverlayHotkey>(engine, [this] { Q_EMIT hotkeyPressed(); })) {
  setObjectName(QStringLiteral("settingsPanel"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette texts = palette();
  // Labels draw with the WindowText colour and inherit the panel's palette, so this keeps them
  // readable on black.
  texts.setColor(QPalette::WindowText, Qt::white);
  setPalette(texts);
  setFixedSize(kDesignWidth, kDesignHeight);

  // Must come before the first controlOf(), which finds the controls by the names given here.
  for (const PanelControl& control : kControls) makeControl(this, control);
  hotkeyEdit_ = controlOf<QKeySequenceEdit>(*this, "hotkeyEdit");
  aiCollisionsButton_ = controlOf<QPushButton>(*this, "aiCollisionsButton");
  allowEveryDeviceBox_ = controlOf<QCheckBox>(*this, "allowEveryDeviceBox");
  neverAskBox_ = controlOf<QCheckBox>(*this, "neverAskBox");
  grantKeyboardWhileTyping(*hotkeyEdit_, engine_);
  saveTimer_ = new QTimer(this);
  saveTimer_->setObjectName(QStringLiteral("saveTimer"));
  saveTimer_->setInterval(kSaveDelayMs);

  // The sliders and boxes edit the model; whatever changes it, they show and the save follows.
  OverlaySettings& settings = engine_.overlaySettings;
  for (const SettingControl& edited : kSettingControls) {
    const OverlaySetting setting = edited.setting;
    // One handler serves both kinds of control: a slider passes its number, and a box's bool
    // arrives as 0 or 1.
    const auto edit = [this, &settings, setting](int value) {
      runGuarded(this, engine_.language, [&] { settings.set(setting, value); });
    };
    if (auto* slider = controlOf<QSlider>(*this, edited.name)) {
      const exchange::IntRange range = rangeOf(settings.ranges(), setting);
      // The range is set before the signal is connected. A new slider stands at 0, so a range
      // starting at 50 would move it to 50, and a connected handler would write that into the
      // model as if the driver had chosen it.
      slider->setRange(range.lowest, range.highest);
      connect(slider, &QSlider::valueChanged, this, edit);
    } else {
      connect(controlOf<QCheckBox>(*this, edited.name), &QCheckBox::toggled, this, edit);
    }
    showSetting(setting);
  }
  // Changes made by other windows arrive here too. The round ends here, because showSetting() lets
  // no signal out of the control.
  settingsHeard_ = settings.listen([this](OverlaySetting setting) {
    showSetting(setting);
    startDelayedSave();
  });
  // The wrapped handlers take no argument, so they fit timeout() as well as toggled(bool), whose
  // value Qt drops; the box handlers read isChecked() instead.
  const auto guardedHandler = [this](void (SettingsPanel::*handler)()) {
    return [this, handler] { runGuarded(this, engine_.language, [&] { (this->*handler)(); }); };
  };
  connect(saveTimer_, &QTimer::timeout, this, guardedHandler(&SettingsPanel::finishDelayedSave));
  connect(hotkeyEdit_, &QKeySequenceEdit::editingFinished, this,
          guardedHandler(&SettingsPanel::changeHotkey));
  connect(allowEveryDeviceBox_, &QCheckBox::toggled, this,
          guardedHandler(&SettingsPanel::switchAllowEveryDevice));
  connect(neverAskBox_, &QCheckBox::toggled, this, guardedHandler(&SettingsPanel::switchNeverAsk));
  onClick(aiCollisionsButton_, this, engine_.language, &SettingsPanel::switchAiCollisionsOff);
  onClick(controlOf<QPushButton>(*this, "closeButton"), this, engine_.language,
          &SettingsPanel::closePanel);
  onClick(controlOf<QPushButton>(*this, "resetPositionButton"), this, engine_.language,
          &SettingsPanel::resetPosition);
}

SettingsPanel::~SettingsPanel() = default;

// Call once the bar's size is known. The panel moves sideways only and keeps its y.
void SettingsPanel::setUp(QSize barSize) {
  const QRect screen = screenArea();
  move(rightEdgeLeft(screen.width(), width()), y());
  const auto barRanges =
      settingsRanges({screen.width(), screen.height()}, barSize.width(), barSize.height());
  const exchange::SettingsRanges& ranges = engine_.overlaySettings.ranges();
  // Only two ends are fitted to the bar, the lowest horizontal offset and the highest top; the
  // other two are passed back as they were.
  engine_.overlaySettings.setPositionRanges(
      {barRanges.horizontalOffset.lowest, ranges.horizontalOffset.highest},
      {ranges.top.lowest, barRanges.top.highest});
  // A slider value beyond the new end jumps to it and goes to the model through valueChanged, so
  // the model's ranges are set first.
  controlOf<QSlider>(*this, "horizontalOffsetSlider")
      ->setMinimum(barRanges.horizontalOffset.lowest);
  controlOf<QSlider>(*this, "topSlider")->setMaximum(barRanges.top.highest);
  hotkey_->start();
  showHotkey();
  // Without the blockers, ticking a box here would run its switch handler and write the value just
  // read back to the settings file. Both last until the end of the method.
  const QSignalBlocker quiet(allowEveryDeviceBox_);
  allowEveryDeviceBox_->setChecked(engine_.remoteDevices.allowsEveryDevice());
  const QSignalBlocker quietToo(neverAskBox_);
  neverAskBox_->setChecked(engine_.approvals.neverAsks());
}

void SettingsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { Q_EMIT shown(); });
}

// Copies one setting from the model to its control. A value outside a slider's range shows at the
// nearest end, while the model keeps its own value because no signal goes back.
void SettingsPanel::showSetting(OverlaySetting setting) {
  const auto control = std::ranges::find(kSettingControls, setting, &SettingControl::setting);
  QWidget* shown = controlOf<QWidget>(*this, control->name);
  const QSignalBlocker quiet(shown);
  const std::int32_t value = engine_.overlaySettings.value(setting);
  if (auto* slider = qobject_cast<QSlider*>(shown)) {
    slider->setValue(value);
  } else {
    // Any value other than 0 ticks the box.
    qobject_cast<QCheckBox*>(shown)->setChecked(value != 0);
  }
}

// Blocks until the driver answers. Only Yes gives true, so closing the box counts as a refusal.
bool SettingsPanel::confirmAiCollisionsOff() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"),
                  QString::fromStdString(engine_.language.text(TextKey::collisionWarning)),
                  QMessageBox::Yes | QMessageBox::No, this);
  // Set before exec(), since changing window flags hides a widget that is already visible.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Yes;
}

// Nothing in the panel brings the button back or clears the flag. The flag is set before the
// marker is written, so it already holds if the writing fails.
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

// Both values go through the model, so its listener moves the sliders and starts the delayed save,
// as with a change made by hand.
void SettingsPanel::resetPosition() {
  engine_.overlaySettings.setHorizontalOffset(0);
  engine_.overlaySettings.setTop(0);
  focusSimulator(engine_);
}

void SettingsPanel::startDelayedSave() {
  // With changes at 0 ms and 3000 ms, one save at 3333 ms holds both; a change at 3400 ms starts a
  // new wait.
  if (!saveTimer_->isActive()) saveTimer_->start();
}

void SettingsPanel::finishDelayedSave() {
  // The timer repeats by default, so without this the save would run again every 3333 ms. Stopping
  // it also lets the next change start a new wait.
  saveTimer_->stop();
  engine_.overlaySettings.save();
}

void SettingsPanel::changeHotkey() {
  const QKeySequence typed = hotkeyEdit_->keySequence();
  // Clearing the edit does not remove the hotkey; the combination in force comes back.
  if (typed.isEmpty()) {
    showHotkey();
    return;
  }
  // Only the first combination counts: the edit takes up to four in a row.
  const QKeySequence first(typed[0]);
  // The parser gets the portable form, which is the same in every system language; the message
  // below uses the native form the driver knows from the keyboard.
  const auto combination =
      parseKeyCombination(first.toString(QKeySequence::PortableText).toStdString());
  if (!combination) {
    showHotkey();
    engine_.userInterface.showModalMessage(engine_.language.textWith(
        TextKey::hotkeyUnusable, first.toString(QKeySequence::NativeText).toStdString()));
    return;
  }
  hotkey_->change(*combination);
  // Read back from the hotkey, not from the typed keys: after a usable Ctrl+K followed by Ctrl+L,
  // the second combination disappears from the edit.
  showHotkey();
}

// The engine is told first, so the choice applies at once; the file keeps it for later. The
// callback touches only its own field.
void SettingsPanel::switchAllowEveryDevice() {
  const bool allow = allowEveryDeviceBox_->isChecked();
  engine_.remoteDevices.allowEveryDevice(allow);
  changeKandrelSettings(engine_.programDir, [allow](KandrelSettings& settings) {
    settings.allowEveryRemoteDevice = allow;
  });
}

void SettingsPanel::switchNeverAsk() {
  const bool never = neverAskBox_->isChecked();
  engine_.approvals.neverAsk(never);
  changeKandrelSettings(engine_.programDir, [never](KandrelSettings& settings) {
    settings.neverAskForDevices = never;
  });
}

void SettingsPanel::showHotkey() {
  // Setting the sequence from code does not emit editingFinished, so changeHotkey() is not called
  // again.
  hotkeyEdit_->setKeySequence(
      QKeySequence::fromString(QString::fromStdString(keyCombinationText(hotkey_->combination())),
                               QKeySequence::PortableText));
}

}  // namespace kandrel
