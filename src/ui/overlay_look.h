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

// Tells the driver of a request file that cannot be deleted.
void reportStuckFile(EngineContext& engine, const std::filesystem::path& file);

}  // namespace kandrel
