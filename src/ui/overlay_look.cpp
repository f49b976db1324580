#include "ui/overlay_look.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "context/engine_context.h"
#include "common/path_text.h"

namespace kandrel {

namespace {

Qt::WindowFlags flagsFor(WindowFrame frame) {
  switch (frame) {
    case WindowFrame::none:
      // A tool window: no taskbar button beside the simulator's.
      return Qt::Tool | Qt::FramelessWindowHint;
    case WindowFrame::tool:
      return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case WindowFrame::normal:
      return Qt::Window;
  }
  return Qt::Window;
}

// Lets the field's window take the keyboard from a click into the field until the field loses it.
class TypingFocus final : public QObject {
 public:
  TypingFocus(QWidget& field, EngineContext& engine)
      : QObject(&field), field_(field), engine_(engine) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && engine_.overlayScreen.mayTakeFocus()) {
      acceptKeyboard(true);
    } else if (event->type() == QEvent::FocusOut && accepting_) {
      acceptKeyboard(false);
      focusSimulator(engine_);
    }
    return false;
  }

 private:
  void acceptKeyboard(bool accept) {
    QWindow* window = field_.window()->windowHandle();
    if (window == nullptr) return;
    accepting_ = accept;
    // On the window itself, which changes its style in place; the widget's flags would hide it.
    window->setFlag(Qt::WindowDoesNotAcceptFocus, !accept);
    if (!accept) return;
    field_.window()->activateWindow();
    field_.setFocus(Qt::MouseFocusReason);
  }

  QWidget& field_;
  EngineContext& engine_;
  bool accepting_ = false;
};

}  // namespace

void applyOverlayLook(QWidget& window, const OverlayLook& look) {
  // Never the keyboard's: a window that takes it from a full-screen simulator minimises it.
  window.setWindowFlags(flagsFor(look.frame) | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, look.colour);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  setAlphaBlend(window, look.alpha);
}

void setAlphaBlend(QWidget& window, int alpha) { window.setWindowOpacity(alpha / 255.0); }

QRect screenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

void showMessageBox(QWidget* owner, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kandrel"), QString::fromStdString(text),
                  QMessageBox::Ok, owner);
  // Messages carry file names and failure texts from outside: never taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

void focusSimulator(EngineContext& engine) { engine.platform.simulator->focusSimulatorWindow(); }

void bringToFront(QWidget& window, EngineContext& engine) {
  if (!engine.overlayScreen.mayTakeFocus()) return;
  window.raise();
  window.activateWindow();
}

void grantKeyboardWhileTyping(QWidget& field, EngineContext& engine) {
  field.installEventFilter(new TypingFocus(field, engine));
}

void reportStuckFile(EngineContext& engine, const std::filesystem::path& file) {
  engine.userInterface.showModalMessage(
      engine.language.textWith(TextKey::fileStuck, pathText(file)));
}

}  // namespace kandrel
