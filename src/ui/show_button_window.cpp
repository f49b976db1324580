/*
 * Builds the small window whose button brings the faded-out overlay back. At a show it takes its
 * shape from the small symbol option, so a changed option takes effect the next time the window
 * appears. A click shows the info bar, hides this window and gives the focus back to the
 * simulator.
 */
#include "ui/show_button_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "context/engine_context.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/overlay_window.h"
#include "ui/settings_panel.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 124;
constexpr int kDesignHeight = 25;
constexpr int kDesignAlpha = 204;
constexpr int kSymbolWidth = 15;
constexpr int kSymbolLeft = 5;

}  // namespace

ShowButtonWindow::ShowButtonWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("showButtonWindow"));
  setWindowTitle(QStringLiteral("Einblenden"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  resize(kDesignWidth, kDesignHeight);

  // The button fills the window, down to the narrow small symbol; a layout would keep it wider.
  showButton = new QPushButton(QStringLiteral("KDL einblenden"), this);
  showButton->setObjectName(QStringLiteral("showButton"));
  showButton->setGeometry(rect());
  onClick(showButton, this, app_.engine.language, &ShowButtonWindow::showOverlay);
}

// On a screen 1920 wide that starts at 0 this is 1920 - 384 = 1536. Adding the screen's own x
// keeps it right where the area starts elsewhere.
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
  // Reads the settings panel's control directly, so that panel must exist before this window is
  // first shown.
  if (app_.windows.settings->smallSymbolBox->isChecked()) {
    setGeometry(screenArea().x() + kSymbolLeft, y(), kSymbolWidth, height());
    showButton->setText(QStringLiteral("A"));
  } else {
    setGeometry(designLeft(), y(), kDesignWidth, height());
    showButton->setText(QString::fromStdString(app_.engine.language.fadeInText()));
  }
  // No layout resizes the button, so it is fitted to the window's new size after either branch.
  showButton->setGeometry(rect());
}

void ShowButtonWindow::showOverlay() {
  app_.windows.infoBar->show();
  hide();
  focusSimulator(app_.engine);
}

}  // namespace kandrel
