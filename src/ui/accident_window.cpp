/*
 * Builds a red overlay window in the middle of the screen, with one hidden label in its layout.
 */
#include "ui/accident_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/overlay_look.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 466;
constexpr int kDesignHeight = 267;
constexpr int kDesignAlpha = 100;

}  // namespace

AccidentWindow::AccidentWindow() {
  setObjectName(QStringLiteral("accidentWindow"));
  setWindowTitle(QStringLiteral("Unfall"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::tool});
  resize(kDesignWidth, kDesignHeight);
  // Must follow resize(), because rect() has to have the final size: for 466 by 267 its centre is
  // (232, 133).
  move(screenArea().center() - rect().center());

  auto* crashLabel = new QLabel(QStringLiteral("Unfall!"), this);
  crashLabel->setObjectName(QStringLiteral("crashLabel"));
  crashLabel->setAlignment(Qt::AlignCenter);
  crashLabel->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(crashLabel);
}

}  // namespace kandrel
