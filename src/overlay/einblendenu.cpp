/*
 * Offers one button that brings the bar back, hides its own window and returns the focus to the
 * simulator. Each show picks its form from CheckBox1 of the settings window, which must exist by
 * then: a narrow "A" near the left screen edge, or a wide captioned button towards the right.
 */
#include "overlay/einblendenu.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 124;
constexpr int kDesignHeight = 25;
constexpr int kDesignAlpha = 204;
constexpr int kSymbolWidth = 15;
constexpr int kSymbolLeft = 5;

}  // namespace

TEinblenden::TEinblenden(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Einblenden"));
  setWindowTitle(QStringLiteral("Einblenden"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  resize(kDesignWidth, kDesignHeight);

  // The button fills the window, down to the narrow small symbol; a layout would keep it wider.
  Button1 = new QPushButton(QStringLiteral("KDL einblenden"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(rect());
  onClick(Button1, this, &TEinblenden::Button1Click);
}

// The left edge lies a fifth of the width, rounded down, before the right edge: on a screen 1920
// wide starting at 0 it is 1920 - 384 = 1536.
int TEinblenden::designLeft() {
  const QRect screen = screenArea();
  return screen.x() + screen.width() - screen.width() / 5;
}

void TEinblenden::FormCreate() { move(designLeft(), screenArea().y()); }

void TEinblenden::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

// The check box is read only here, so a change of it takes effect at the next show.
void TEinblenden::FormShow() {
  if (app_.windows.Einstellungen->CheckBox1->isChecked()) {
    setGeometry(screenArea().x() + kSymbolLeft, y(), kSymbolWidth, height());
    Button1->setText(QStringLiteral("A"));
  } else {
    setGeometry(designLeft(), y(), kDesignWidth, height());
    Button1->setText(QString::fromStdString(app_.engine.language.fadeInText()));
  }
  // No layout resizes the button, so it has to follow each change of the window's size by hand.
  Button1->setGeometry(rect());
}

void TEinblenden::Button1Click() {
  app_.windows.Infoleiste->show();
  hide();
  focusSimulator(app_.engine);
}

}  // namespace kandrel
