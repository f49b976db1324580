/*
 * Shows a window filled by one button and passes its click on as showClicked, leaving it to the
 * receiver to act. Shape and caption are worked out each time the window is shown, so a new small
 * symbol setting or language takes effect at the next showing.
 */
#include "ui/show_button_window.h"

#include <QPushButton>

#include "context/engine_context.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 124;
constexpr int kDesignHeight = 25;
constexpr int kDesignAlpha = 204;
constexpr int kSymbolWidth = 15;
constexpr int kSymbolLeft = 5;

}  // namespace

ShowButtonWindow::ShowButtonWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("showButtonWindow"));
  setWindowTitle(QStringLiteral("Einblenden"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  resize(kDesignWidth, kDesignHeight);

  // The button fills the window, down to the narrow small symbol; a layout would keep it wider.
  showButton_ = new QPushButton(QStringLiteral("KDL einblenden"), this);
  showButton_->setObjectName(QStringLiteral("showButton"));
  showButton_->setGeometry(rect());
  connect(showButton_, &QPushButton::clicked, this, &ShowButtonWindow::showClicked);
}

// On a screen 1920 wide that starts at x = 0 this gives 1920 - 384 = 1536; adding the screen's x
// keeps it right on a second screen.
int ShowButtonWindow::designLeft() {
  const QRect screen = screenArea();
  return screen.x() + screen.width() - screen.width() / 5;
}

void ShowButtonWindow::setUp() { move(designLeft(), screenArea().y()); }

void ShowButtonWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (isShowing(*event)) onShown();
}

void ShowButtonWindow::onShown() {
  if (engine_.overlaySettings.values().smallSymbol) {
    setGeometry(screenArea().x() + kSymbolLeft, y(), kSymbolWidth, height());
    showButton_->setText(QStringLiteral("A"));
  } else {
    setGeometry(designLeft(), y(), kDesignWidth, height());
    showButton_->setText(QString::fromStdString(engine_.language.text(TextKey::fadeIn)));
  }
  // No layout resizes the button, so it must follow the window's new width here.
  showButton_->setGeometry(rect());
}

}  // namespace kandrel
