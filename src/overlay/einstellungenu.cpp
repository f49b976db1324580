/*
 * A settings panel that applies transparency and bar position to the overlay windows at once and
 * saves all its values a little later. Each change handler starts a 3333 ms timer, and the tick
 * writes the state of all controls together. Loading moves the sliders and so runs the same
 * handlers, which need the other overlay windows to exist. FormCreate fits the slider limits to
 * the screen and the bar, and loading hands these limits to the file reader, so FormCreate belongs
 * before loadSettings.
 */
#include "overlay/einstellungenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <filesystem>

#include "app/control_font.h"
#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "ibis/mainu.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "overlay/panel_placement.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 322;
constexpr int kDesignHeight = 402;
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

// The range has to be set before the position, because a slider clamps its value to its range.
// With Qt's default range of 0 to 99, a position of 204 would end up as 99.
QSlider* makeTrackBar(QWidget* window, const char* name, QRect place, int lowest, int highest,
                      int position) {
  auto* trackBar = new QSlider(Qt::Horizontal, window);
  trackBar->setObjectName(QString::fromLatin1(name));
  trackBar->setGeometry(place);
  trackBar->setTickPosition(QSlider::NoTicks);
  trackBar->setRange(lowest, highest);
  trackBar->setValue(position);
  return trackBar;
}

QCheckBox* makeCheckBox(QWidget* window, const char* name, QPoint place, bool checked) {
  auto* checkBox = new QCheckBox(window);
  checkBox->setObjectName(QString::fromLatin1(name));
  checkBox->move(place);
  checkBox->setChecked(checked);
  return checkBox;
}

// The slider itself holds the limits, so those passed to the file reader follow what FormCreate
// has set.
exchange::IntRange rangeOf(const QSlider& trackBar) {
  return {trackBar.minimum(), trackBar.maximum()};
}

Box boxOf(const QWidget& window) {
  return {window.x(), window.y(), window.width(), window.height()};
}

}  // namespace

TEinstellungen::TEinstellungen(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Einstellungen"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  QPalette texts = palette();
  texts.setColor(QPalette::WindowText, Qt::white);
  setPalette(texts);
  // The controls are placed by fixed coordinates without a layout, so the panel must not change
  // its size.
  setFixedSize(kDesignWidth, kDesignHeight);

  Label1 = makeHeading(this, "Label1", "Transparenz:", {8, 8, 176, 32});
  // The position 204 equals kDesignAlpha, so the slider starts at the alpha the panel was given
  // above. The lower limit of 50 keeps the windows from fading out completely.
  TrackBar1 = makeTrackBar(this, "TrackBar1", {192, 12, 96, 24}, 50, 255, 204);
  Label2 =
      makeLabel(this, "Label2", "Aktualisierungsrate der angezeigten Daten:", {8, 56, 304, 48});
  Label2->setWordWrap(true);
  setFontPixels(*Label2, 16, FontWeight::bold);
  TrackBar2 = makeTrackBar(this, "TrackBar2", {8, 112, 304, 24}, 200, 209, 209);
  Label3 = makeLabel(this, "Label3", "niedrig", {8, 136, 150, 24});
  Label4 = makeLabel(this, "Label4", "hoch", {168, 136, 136, 24});
  Label4->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label5 = makeHeading(this, "Label5", "Position der Leiste:", {8, 176, 176, 32});
  // The limits -1000 here and 2000 for TrackBar4 hold only until FormCreate replaces them with
  // ones worked out from the screen and the bar.
  TrackBar3 = makeTrackBar(this, "TrackBar3", {192, 178, 120, 24}, -1000, 0, 0);
  TrackBar4 = makeTrackBar(this, "TrackBar4", {192, 216, 120, 24}, 0, 2000, 0);
  CheckBox1 = makeCheckBox(this, "CheckBox1", {8, 248}, false);
  Label6 = makeLabel(this, "Label6", "\"KDL einblenden\" Button durch kleines Symbol ersetzen",
                     {25, 251, 290, 32});
  Label6->setWordWrap(true);
  setFontPixels(*Label6, 11);
  Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CheckBox2 = makeCheckBox(this, "CheckBox2", {8, 288}, true);
  Label7 = makeLabel(this, "Label7", "Abweichung vom Fahrplan anzeigen", {25, 292, 292, 15});
  CheckBox3 = makeCheckBox(this, "CheckBox3", {8, 320}, true);
  Label8 = makeLabel(this, "Label8", "Geschwindigkeit anzeigen", {26, 324, 292, 15});
  Button1 = new QPushButton(QStringLiteral("Kollisionen mit KI deaktivieren"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(7, 368, 310, 25);
  X = new QPushButton(QStringLiteral("X"), this);
  X->setObjectName(QStringLiteral("X"));
  X->setGeometry(296, 0, 25, 25);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kSaveDelayMs);

  // Makes a slot without parameters from a handler and runs it under runGuarded. Qt drops the
  // signal's int or bool, so the handlers read the values from the controls themselves.
  const auto guarded = [this](void (TEinstellungen::*handler)()) {
    return [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); };
  };
  // Connected only after the controls have their start values, so building the panel neither moves
  // other windows nor starts a save.
  connect(TrackBar1, &QSlider::valueChanged, this, guarded(&TEinstellungen::TrackBar1Change));
  connect(TrackBar2, &QSlider::valueChanged, this, guarded(&TEinstellungen::TrackBar2Change));
  connect(TrackBar3, &QSlider::valueChanged, this, guarded(&TEinstellungen::TrackBar3Change));
  connect(TrackBar4, &QSlider::valueChanged, this, guarded(&TEinstellungen::TrackBar4Change));
  connect(CheckBox1, &QCheckBox::toggled, this, guarded(&TEinstellungen::CheckBox1Change));
  connect(CheckBox2, &QCheckBox::toggled, this, guarded(&TEinstellungen::CheckBox2Change));
  connect(CheckBox3, &QCheckBox::toggled, this, guarded(&TEinstellungen::CheckBox3Change));
  connect(Timer1, &QTimer::timeout, this, guarded(&TEinstellungen::Timer1Timer));
  onClick(Button1, this, &TEinstellungen::Button1Click);
  onClick(X, this, &TEinstellungen::XClick);
}

// Needs the bar at its final size, since both the panel's place and the slider limits depend on
// it.
void TEinstellungen::FormCreate() {
  const QRect screen = screenArea();
  const QWidget& bar = *app_.windows.Infoleiste;
  move(rightEdgeLeft(screen.width(), width()), y());
  const auto barRanges =
      settingsRanges({screen.width(), screen.height()}, bar.width(), bar.height());
  // Only the ends that depend on the screen and the bar change; 0 stays the upper end of TrackBar3
  // and the lower end of TrackBar4. A value outside the new limits is clamped by the slider, which
  // then runs its change handler.
  TrackBar3->setMinimum(barRanges.horizontalOffset.lowest);
  TrackBar4->setMaximum(barRanges.top.highest);
}

// Worked out at each show, because the position sliders may have moved the bar since the last one.
void TEinstellungen::FormShow() {
  const QRect screen = screenArea();
  const Point place =
      settingsPanelPlace({screen.width(), screen.height()}, boxOf(*app_.windows.Infoleiste),
                         app_.windows.Infos->height(), width(), height(), TrackBar3->value());
  move(place.left, place.top);
}

void TEinstellungen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

void TEinstellungen::TrackBar1Change() {
  const int alpha = TrackBar1->value();
  WindowSet& windows = app_.windows;
  // The braced list needs one common pointer type, hence the casts. The panel is in the list
  // itself, so the user sees the effect on it too.
  for (QWidget* window :
       {static_cast<QWidget*>(windows.Infoleiste), static_cast<QWidget*>(this),
        static_cast<QWidget*>(windows.AuftragAnzeige), static_cast<QWidget*>(windows.IBISListe),
        static_cast<QWidget*>(windows.Infos)}) {
    setAlphaBlend(*window, alpha);
  }
  startDelayedSave();
}

void TEinstellungen::TrackBar2Change() { startDelayedSave(); }

// Moves the windows sideways only and keeps their tops, while TrackBar4Change does the reverse. So
// each slider can change without undoing the other.
void TEinstellungen::TrackBar3Change() {
  WindowSet& windows = app_.windows;
  const auto placement =
      placeSideways(screenArea().width(), TrackBar3->value(), windows.Infoleiste->width(),
                    windows.Infos->width(), windows.AuftragAnzeige->width());
  windows.Infoleiste->move(placement.barLeft, windows.Infoleiste->y());
  windows.Infos->move(placement.menuLeft, windows.Infos->y());
  // An open job text window stays where it is; a hidden one is moved, so that it appears at the
  // new place.
  if (!windows.AuftragAnzeige->isVisible()) {
    windows.AuftragAnzeige->move(placement.jobTextLeft, windows.AuftragAnzeige->y());
  }
  startDelayedSave();
}

// The job text window is left out here because it takes its top from the bar each time it is
// shown.
void TEinstellungen::TrackBar4Change() {
  WindowSet& windows = app_.windows;
  const auto placement = placeAtHeight(screenArea().height(), TrackBar4->value(),
                                       windows.Infoleiste->height(), windows.Infos->height());
  windows.Infoleiste->move(windows.Infoleiste->x(), placement.barTop);
  windows.Infos->move(windows.Infos->x(), placement.menuTop);
  startDelayedSave();
}

// A change of the small symbol alone is saved too, so it is not lost when the program ends
// before another setting changes.
void TEinstellungen::CheckBox1Change() { startDelayedSave(); }
void TEinstellungen::CheckBox2Change() { startDelayedSave(); }
void TEinstellungen::CheckBox3Change() { startDelayedSave(); }

// Blocks until the dialog is answered, while exec() keeps handling events, so timers still fire.
// An answer other than Yes counts as a refusal.
bool TEinstellungen::confirmAiCollisionsOff() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"),
                  QString::fromStdString(app_.engine.language.collisionWarningText()),
                  QMessageBox::Yes | QMessageBox::No, this);
  // The dialog is kept on top so that it does not open hidden behind another window while the
  // panel waits for it.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Yes;
}

// The button goes away once the user agrees, and no code in this class shows it again. The flag is
// set before the marker file is written, so it holds even if writing throws.
void TEinstellungen::Button1Click() {
  if (!confirmAiCollisionsOff()) return;
  Button1->hide();
  app_.engine.jobControls.aiCollisionsOff.store(true);
  exchange::writeMarker(app_.engine.programDir, exchange::kCollisionMarker);
}

void TEinstellungen::XClick() {
  hide();
  focusSimulator(app_.engine);
}

void TEinstellungen::Timer1Timer() {
  // Stopped first, so that one wait gives one write; a write that throws is not repeated until
  // another change starts the timer.
  Timer1->stop();
  saveSettings();
}

// A running wait is not restarted, so a long drag cannot put off the save. Changes at 0, 1000 and
// 3000 ms lead to one write at about 3333 ms with the values of that moment; a change at 3400 ms
// starts a new wait.
void TEinstellungen::startDelayedSave() {
  if (!Timer1->isActive()) Timer1->start();
}

exchange::SettingsRanges TEinstellungen::ranges() const {
  return {rangeOf(*TrackBar1), rangeOf(*TrackBar2), rangeOf(*TrackBar3), rangeOf(*TrackBar4)};
}

// Writes all seven values, not just the changed one, so a missing or damaged file is whole again
// after any save.
void TEinstellungen::saveSettings() {
  exchange::SettingsValues values;
  values.transparency = TrackBar1->value();
  values.updateRate = TrackBar2->value();
  values.horizontalOffset = TrackBar3->value();
  values.top = TrackBar4->value();
  values.smallSymbol = CheckBox1->isChecked();
  values.showDelay = CheckBox2->isChecked();
  values.showSpeed = CheckBox3->isChecked();
  exchange::writeSettingsFile(app_.engine.programDir, values);
}

// Brings the controls to the stored values. A file that is missing or ignored leaves them as they
// are; from a damaged one, the values that could be read are still used.
void TEinstellungen::loadSettings() {
  using Outcome = exchange::LoadedSettings::Outcome;
  const auto loaded = exchange::readSettingsFile(app_.engine.programDir, ranges());
  if (loaded.outcome == Outcome::missing || loaded.outcome == Outcome::ignored) return;

  // A position that changes runs its change handler at once, as a move by the user does.
  QSlider* const trackBars[] = {TrackBar1, TrackBar2, TrackBar3, TrackBar4};
  // Must stay in the order of trackBars, since the loop pairs the two by index.
  const std::optional<std::int32_t> positions[] = {loaded.transparency, loaded.updateRate,
                                                   loaded.horizontalOffset, loaded.top};
  bool allPositionsRead = true;
  for (int index = 0; index < 4; ++index) {
    if (!positions[index]) {
      // The first missing position ends the loop, even if later ones were read: without a
      // horizontal offset, transparency and update rate are set, but the top is not.
      allPositionsRead = false;
      break;
    }
    trackBars[index]->setValue(*positions[index]);
  }
  // Transparency and positions take effect even where no position changed.
  if (allPositionsRead) {
    // setValue gives no signal when the value stays the same: a stored transparency of 204 meets a
    // slider already at 204, and the windows would not get it. The direct calls cover that case;
    // they also start a save after each full load.
    TrackBar1Change();
    TrackBar2Change();
    TrackBar3Change();
    TrackBar4Change();
  }
  // Each check box stands alone: one missing value does not hold back the others, unlike the
  // slider positions.
  if (loaded.smallSymbol) CheckBox1->setChecked(*loaded.smallSymbol);
  if (loaded.showDelay) CheckBox2->setChecked(*loaded.showDelay);
  if (loaded.showSpeed) CheckBox3->setChecked(*loaded.showSpeed);

  if (loaded.outcome == Outcome::damaged) {
    std::error_code ignored;
    // The damaged file is deleted so that it is not read again. If a value taken from it changed a
    // control, the save timer is already running and writes a whole new file. A failed deletion is
    // ignored.
    std::filesystem::remove(exchange::exchangePath(app_.engine.programDir, exchange::kSettingsFile),
                            ignored);
  }
}

}  // namespace kandrel
