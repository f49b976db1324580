#include "ui/overlay_look.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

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

}  // namespace

void applyOverlayLook(QWidget& window, const OverlayLook& look) {
  window.setWindowFlags(flagsFor(look.frame) | Qt::WindowStaysOnTopHint);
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

void reportStuckFile(EngineContext& engine, const std::filesystem::path& file) {
  engine.userInterface.showModalMessage(engine.language.fileStuckText(pathText(file)));
}

}  // namespace kandrel
