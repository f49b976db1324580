#include "ui/settings_panel.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <filesystem>

#include "context/engine_context.h"
#include "overlay/kandrel_settings.h"
#include "overlay/key_combination_text.h"
#include "overlay/panel_placement.h"
#include "ui/code_list_window.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_hotkey.h"
#include "ui/overlay_window.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 322;
// The design height, a row for the hotkey and the switch for every device on the network.
constexpr int kDesignHeight = 520;
constexpr int kDesignAlpha = 204;
constexpr int kSaveDelayMs = 3333;

QLabel* makeLabel(QWidget* window, const char* name, const char* caption, QRect place) {
  auto* label = new QLabel(QString::fromUtf8(caption), window);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

QLabel* makeHeading(QWidget* window, const char* name, const char* caption, QRect place) {
  QLabel* label = makeLabel(window, name, caption, place);
  setFontPixels(*label, 16, FontWeight::bold);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QSlider* makeSlider(QWidget* window, const char* name, QRect place, int lowest, int highest,
                    int position) {
  auto* slider = new QSlider(Qt::Horizontal, window);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setGeometry(place);
  slider->setTickPosition(QSlider::NoTicks);
  slider->setRange(lowest, highest);
  slider->setValue(position);
  return slider;
}

QCheckBox* makeCheckBox(QWidget* window, const char* name, QPoint place, bool checked) {
  auto* checkBox = new QCheckBox(window);
  checkBox->setObjectName(QString::fromLatin1(name));
  checkBox->move(place);
  checkBox->setChecked(checked);
  return checkBox;
}

exchange::IntRange rangeOf(const QSlider& slider) { return {slider.minimum(), slider.maximum()}; }

Box boxOf(const QWidget& window) {
  return {window.x(), window.y(), window.width(), window.height()};
}

}  // namespace

SettingsPanel::SettingsPanel(AppContext& app)
    : app_(app), hotkey_(std::make_unique<OverlayHotkey>(app)) {
  setObjectName(QStringLiteral("settingsPanel"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette texts = palette();
  texts.setColor(QPalette::WindowText, Qt::white);
  setPalette(texts);
  setFixedSize(kDesignWidth, kDesignHeight);

  transparencyLabel = makeHeading(this, "transparencyLabel", "Transparenz:", {8, 8, 176, 32});
  opacitySlider = makeSlider(this, "opacitySlider", {192, 12, 96, 24}, 50, 255, 204);
  updateRateLabel = makeLabel(this, "updateRateLabel",
                              "Aktualisierungsrate der angezeigten Daten:", {8, 56, 304, 48});
  updateRateLabel->setWordWrap(true);
  setFontPixels(*updateRateLabel, 16, FontWeight::bold);
  updateRateSlider = makeSlider(this, "updateRateSlider", {8, 112, 304, 24}, 200, 209, 209);
  lowLabel = makeLabel(this, "lowLabel", "niedrig", {8, 136, 150, 24});
  highLabel = makeLabel(this, "highLabel", "hoch", {168, 136, 136, 24});
  highLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lowLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  positionLabel = makeHeading(this, "positionLabel", "Position der Leiste:", {8, 176, 176, 32});
  horizontalOffsetSlider =
      makeSlider(this, "horizontalOffsetSlider", {192, 178, 120, 24}, -1000, 0, 0);
  topSlider = makeSlider(this, "topSlider", {192, 216, 120, 24}, 0, 2000, 0);
  resetPositionButton = new QPushButton(QStringLiteral("Position zurücksetzen"), this);
  resetPositionButton->setObjectName(QStringLiteral("resetPositionButton"));
  resetPositionButton->setGeometry(40, 214, 144, 22);
  smallSymbolBox = makeCheckBox(this, "smallSymbolBox", {8, 248}, false);
  smallSymbolLabel =
      makeLabel(this, "smallSymbolLabel", "\"KDL einblenden\" Button durch kleines Symbol ersetzen",
                {25, 251, 290, 32});
  smallSymbolLabel->setWordWrap(true);
  setFontPixels(*smallSymbolLabel, 11);
  smallSymbolLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  showDelayBox = makeCheckBox(this, "showDelayBox", {8, 288}, true);
  showDelayLabel =
      makeLabel(this, "showDelayLabel", "Abweichung vom Fahrplan anzeigen", {25, 292, 292, 15});
  showSpeedBox = makeCheckBox(this, "showSpeedBox", {8, 320}, true);
  showSpeedLabel =
      makeLabel(this, "showSpeedLabel", "Geschwindigkeit anzeigen", {26, 324, 292, 15});
  hotkeyLabel = makeLabel(this, "hotkeyLabel", "Tastenkürzel aus/ein:", {8, 358, 176, 24});
  hotkeyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFontPixels(*hotkeyLabel, 12);
  hotkeyEdit = new QKeySequenceEdit(this);
  hotkeyEdit->setObjectName(QStringLiteral("hotkeyEdit"));
  hotkeyEdit->setGeometry(192, 358, 120, 24);
  grantKeyboardWhileTyping(*hotkeyEdit, app_.engine);
  aiCollisionsButton = new QPushButton(QStringLiteral("Kollisionen mit KI deaktivieren"), this);
  aiCollisionsButton->setObjectName(QStringLiteral("aiCollisionsButton"));
  aiCollisionsButton->setGeometry(7, 398, 310, 25);
  allowEveryDeviceBox = makeCheckBox(this, "allowEveryDeviceBox", {8, 432}, false);
  allowEveryDeviceLabel = makeLabel(this, "allowEveryDeviceLabel",
                                    "Alle Geräte im Netzwerk erlauben", {25, 435, 292, 16});
  allowEveryDeviceMeaning = makeLabel(
      this, "allowEveryDeviceMeaning",
      "Dann darf jedes Gerät in deinem Netzwerk ohne Nachfrage die Fernanzeige nutzen: die Werte "
      "des Busses lesen, Fahrkarten verkaufen, Geld nehmen und Türen öffnen.",
      {25, 453, 292, 62});
  allowEveryDeviceMeaning->setWordWrap(true);
  allowEveryDeviceMeaning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFontPixels(*allowEveryDeviceMeaning, 11);
  closeButton = new QPushButton(QStringLiteral("X"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setGeometry(296, 0, 25, 25);

  saveTimer = new QTimer(this);
  saveTimer->setObjectName(QStringLiteral("saveTimer"));
  saveTimer->setInterval(kSaveDelayMs);

  const auto guarded = [this](void (SettingsPanel::*handler)()) {
    return [this, handler] { runGuarded(this, app_.engine.language, [&] { (this->*handler)(); }); };
  };
  connect(opacitySlider, &QSlider::valueChanged, this, guarded(&SettingsPanel::applyOpacity));
  connect(updateRateSlider, &QSlider::valueChanged, this,
          guarded(&SettingsPanel::startDelayedSave));
  connect(horizontalOffsetSlider, &QSlider::valueChanged, this,
          guarded(&SettingsPanel::applyHorizontalOffset));
  connect(topSlider, &QSlider::valueChanged, this, guarded(&SettingsPanel::applyTop));
  connect(smallSymbolBox, &QCheckBox::toggled, this, guarded(&SettingsPanel::startDelayedSave));
  connect(showDelayBox, &QCheckBox::toggled, this, guarded(&SettingsPanel::startDelayedSave));
  connect(showSpeedBox, &QCheckBox::toggled, this, guarded(&SettingsPanel::startDelayedSave));
  connect(saveTimer, &QTimer::timeout, this, guarded(&SettingsPanel::finishDelayedSave));
  connect(hotkeyEdit, &QKeySequenceEdit::editingFinished, this,
          guarded(&SettingsPanel::changeHotkey));
  connect(allowEveryDeviceBox, &QCheckBox::toggled, this,
          guarded(&SettingsPanel::switchAllowEveryDevice));
  onClick(aiCollisionsButton, this, app_.engine.language, &SettingsPanel::switchAiCollisionsOff);
  onClick(closeButton, this, app_.engine.language, &SettingsPanel::closePanel);
  onClick(resetPositionButton, this, app_.engine.language, &SettingsPanel::resetPosition);
}

void SettingsPanel::resetPosition() {
  // The bar back at the top right corner of its screen; the windows beside it follow.
  horizontalOffsetSlider->setValue(0);
  topSlider->setValue(0);
  applyHorizontalOffset();
  applyTop();
  focusSimulator(app_.engine);
}

void SettingsPanel::setUp() {
  const QRect screen = screenArea();
  const QWidget& bar = *app_.windows.infoBar;
  move(rightEdgeLeft(screen.width(), width()), y());
  const auto barRanges =
      settingsRanges({screen.width(), screen.height()}, bar.width(), bar.height());
  horizontalOffsetSlider->setMinimum(barRanges.horizontalOffset.lowest);
  topSlider->setMaximum(barRanges.top.highest);
  hotkey_->start();
  showHotkey();
  const QSignalBlocker quiet(allowEveryDeviceBox);
  allowEveryDeviceBox->setChecked(app_.engine.remoteDevices.allowsEveryDevice());
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::onShown() {
  const QRect screen = screenArea();
  const Point place = settingsPanelPlace({screen.width(), screen.height()},
                                         boxOf(*app_.windows.infoBar), app_.windows.menu->height(),
                                         width(), height(), horizontalOffsetSlider->value());
  move(place.left, place.top);
}

void SettingsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, app_.engine.language, *event, [this] { onShown(); });
}

void SettingsPanel::applyOpacity() {
  const int alpha = opacitySlider->value();
  WindowSet& windows = app_.windows;
  for (QWidget* window :
       {static_cast<QWidget*>(windows.infoBar), static_cast<QWidget*>(this),
        static_cast<QWidget*>(windows.jobText), static_cast<QWidget*>(windows.codeList),
        static_cast<QWidget*>(windows.menu)}) {
    setAlphaBlend(*window, alpha);
  }
  startDelayedSave();
}

void SettingsPanel::applyHorizontalOffset() {
  WindowSet& windows = app_.windows;
  const auto placement =
      placeSideways(screenArea().width(), horizontalOffsetSlider->value(), windows.infoBar->width(),
                    windows.menu->width(), windows.jobText->width());
  windows.infoBar->move(placement.barLeft, windows.infoBar->y());
  windows.menu->move(placement.menuLeft, windows.menu->y());
  if (!windows.jobText->isVisible()) {
    windows.jobText->move(placement.jobTextLeft, windows.jobText->y());
  }
  startDelayedSave();
}

void SettingsPanel::applyTop() {
  WindowSet& windows = app_.windows;
  const auto placement = placeAtHeight(screenArea().height(), topSlider->value(),
                                       windows.infoBar->height(), windows.menu->height());
  windows.infoBar->move(windows.infoBar->x(), placement.barTop);
  windows.menu->move(windows.menu->x(), placement.menuTop);
  startDelayedSave();
}

bool SettingsPanel::confirmAiCollisionsOff() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"),
                  QString::fromStdString(app_.engine.language.collisionWarningText()),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Yes;
}

void SettingsPanel::switchAiCollisionsOff() {
  if (!confirmAiCollisionsOff()) return;
  aiCollisionsButton->hide();
  app_.engine.jobControls.aiCollisionsOff.store(true);
  exchange::writeMarker(app_.engine.programDir, exchange::kCollisionMarker);
}

void SettingsPanel::closePanel() {
  hide();
  focusSimulator(app_.engine);
}

void SettingsPanel::finishDelayedSave() {
  saveTimer->stop();
  saveSettings();
}

void SettingsPanel::changeHotkey() {
  const QKeySequence typed = hotkeyEdit->keySequence();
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
    app_.engine.userInterface.showModalMessage(app_.engine.language.textWith(
        TextKey::hotkeyUnusable, first.toString(QKeySequence::NativeText).toStdString()));
    return;
  }
  hotkey_->change(*combination);
  showHotkey();
}

void SettingsPanel::switchAllowEveryDevice() {
  const bool allow = allowEveryDeviceBox->isChecked();
  app_.engine.remoteDevices.allowEveryDevice(allow);
  changeKandrelSettings(app_.engine.programDir, [allow](KandrelSettings& settings) {
    settings.allowEveryRemoteDevice = allow;
  });
}

void SettingsPanel::showHotkey() {
  hotkeyEdit->setKeySequence(
      QKeySequence::fromString(QString::fromStdString(keyCombinationText(hotkey_->combination())),
                               QKeySequence::PortableText));
}

void SettingsPanel::startDelayedSave() {
  if (!saveTimer->isActive()) saveTimer->start();
}

exchange::SettingsRanges SettingsPanel::ranges() const {
  return {rangeOf(*opacitySlider), rangeOf(*updateRateSlider), rangeOf(*horizontalOffsetSlider),
          rangeOf(*topSlider)};
}

void SettingsPanel::saveSettings() {
  exchange::SettingsValues values;
  values.transparency = opacitySlider->value();
  values.updateRate = updateRateSlider->value();
  values.horizontalOffset = horizontalOffsetSlider->value();
  values.top = topSlider->value();
  values.smallSymbol = smallSymbolBox->isChecked();
  values.showDelay = showDelayBox->isChecked();
  values.showSpeed = showSpeedBox->isChecked();
  exchange::writeSettingsFile(app_.engine.programDir, values);
}

void SettingsPanel::loadSettings() {
  using Outcome = exchange::LoadedSettings::Outcome;
  const auto loaded = exchange::readSettingsFile(app_.engine.programDir, ranges());
  if (loaded.outcome == Outcome::missing || loaded.outcome == Outcome::ignored) return;

  // A position that changes runs its change handler at once, as a move by the user does.
  QSlider* const sliders[] = {opacitySlider, updateRateSlider, horizontalOffsetSlider, topSlider};
  const std::optional<std::int32_t> positions[] = {loaded.transparency, loaded.updateRate,
                                                   loaded.horizontalOffset, loaded.top};
  bool allPositionsRead = true;
  for (int index = 0; index < 4; ++index) {
    if (!positions[index]) {
      allPositionsRead = false;
      break;
    }
    sliders[index]->setValue(*positions[index]);
  }
  // Transparency and positions take effect even where no position changed.
  if (allPositionsRead) {
    applyOpacity();
    startDelayedSave();
    applyHorizontalOffset();
    applyTop();
  }
  if (loaded.smallSymbol) smallSymbolBox->setChecked(*loaded.smallSymbol);
  if (loaded.showDelay) showDelayBox->setChecked(*loaded.showDelay);
  if (loaded.showSpeed) showSpeedBox->setChecked(*loaded.showSpeed);

  if (loaded.outcome == Outcome::damaged) {
    app_.engine.log.note("kdlsettings.cfg is damaged at line " +
                         std::to_string(loaded.damagedLineIndex + 1) +
                         ": deleted, the settings before that line are kept");
    std::error_code ignored;
    std::filesystem::remove(exchange::exchangePath(app_.engine.programDir, exchange::kSettingsFile),
                            ignored);
  }
}

}  // namespace kandrel
