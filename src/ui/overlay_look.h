#pragma once

#include <filesystem>
#include <string>

#include <QColor>
#include <QRect>

class QWidget;

// How the overlay windows look and behave: borderless (or a tool window), one colour, blended with
// the picture below, above every other window of the system.
namespace kandrel {

class EngineContext;

enum class WindowFrame {
  none,    // no border, no title bar
  tool,    // a tool window's thin frame, no border icons
  normal,  // an ordinary window with title bar and sizeable border
};

struct OverlayLook {
  QColor colour = Qt::black;
  int alpha = 255;  // 0 transparent to 255 opaque
  WindowFrame frame = WindowFrame::none;
};

void applyOverlayLook(QWidget& window, const OverlayLook& look);

// The window's alpha blending value, 0 to 255.
void setAlphaBlend(QWidget& window, int alpha);

// The screen the overlay lives on, in desktop coordinates.
QRect screenArea();

// A modal message (UTF-8) above the overlay windows, owned by `owner` when one is given.
void showMessageBox(QWidget* owner, const std::string& text);

// Gives the keyboard back to the simulator after a click on an overlay window.
void focusSimulator(EngineContext& engine);

// Raises a window that the driver opened and gives it the keyboard, unless the simulator holds
// the screen exclusively (then nothing of Kandrel comes to the front).
void bringToFront(QWidget& window, EngineContext& engine);

// The one exception to overlay windows never taking the keyboard: a field the driver types into.
// A click into it lets its window take the keyboard until the field loses it, then the window
// is an overlay window again and the simulator gets the keyboard back.
void grantKeyboardWhileTyping(QWidget& field, EngineContext& engine);

// Tells the driver of a request file that cannot be deleted.
void reportStuckFile(EngineContext& engine, const std::filesystem::path& file);

}  // namespace kandrel
