/*
 * Asks the driver about one waiting device at a time. A timer polls the approval book every
 * second; the request it returns is kept in shown_ and put on screen, and the window hides when
 * there is none. A click passes the decision on that kept request to the book, moves on to the
 * next request and returns the focus to the simulator.
 */
#include "ui/device_request_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_window.h"
#include "ui/request_texts.h"

namespace kandrel {
namespace {

constexpr int kDesignAlpha = 230;
constexpr int kWidth = 460;

QPushButton* makeButton(QWidget* window, const char* name) {
  auto* button = new QPushButton(window);
  button->setObjectName(QString::fromLatin1(name));
  setFontPixels(*button, 16, FontWeight::bold);
  button->setMinimumHeight(36);
  return button;
}

}  // namespace

DeviceRequestWindow::DeviceRequestWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("deviceRequestWindow"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  // It comes up while the driver drives: the simulator keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet(
      QStringLiteral("QLabel { color: white; } QPushButton { color: white; "
                     "background: #333; border: 1px solid #888; padding: 4px 16px; }"));

  questionLine = new QLabel(this);
  questionLine->setObjectName(QStringLiteral("questionLine"));
  questionLine->setTextFormat(Qt::PlainText);
  questionLine->setWordWrap(true);
  questionLine->setAlignment(Qt::AlignCenter);
  setFontPixels(*questionLine, 18);
  allowButton = makeButton(this, "allowButton");
  refuseButton = makeButton(this, "refuseButton");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(questionLine);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(allowButton);
  buttons->addWidget(refuseButton);
  layout->addLayout(buttons);
  // With the width fixed, a long question wraps and adjustSize changes only the height.
  setFixedWidth(kWidth);

  onClick(allowButton, this, app_.engine.language, &DeviceRequestWindow::allow);
  onClick(refuseButton, this, app_.engine.language, &DeviceRequestWindow::refuse);

  checkTimer = new QTimer(this);
  checkTimer->setInterval(1000);
  connect(checkTimer, &QTimer::timeout, this,
          [this] { runGuarded(this, app_.engine.language, [this] { showRequest(); }); });
  // Runs while the window is hidden too, since this check is what brings it up.
  checkTimer->start();
}

// Replaces shown_ and the question together, so the buttons answer the request that can be read.
// The captions are set anew each time and so follow a change of language within a second.
void DeviceRequestWindow::showRequest() {
  shown_ = app_.engine.approvals.shownRequest(ApprovalBook::Clock::now());
  if (!shown_) {
    hide();
    return;
  }
  const Language& language = app_.engine.language;
  questionLine->setText(QString::fromStdString(requestQuestion(language, *shown_)));
  allowButton->setText(QString::fromStdString(language.text(TextKey::allow)));
  refuseButton->setText(QString::fromStdString(language.text(TextKey::refuse)));
  adjustSize();
  // A window already up keeps its place, so the buttons do not jump while the driver aims at them.
  if (isVisible()) return;
  // Below the info bar, in the middle of the screen.
  const QRect screen = screenArea();
  // On a screen of 1920 by 1080 starting at 0, 0 the left edge is (1920 - 460) / 2 = 730 and the
  // top 1080 / 5 = 216.
  move(screen.left() + (screen.width() - width()) / 2, screen.top() + screen.height() / 5);
  show();
}

void DeviceRequestWindow::allow() { decide(Decision::allow); }

void DeviceRequestWindow::refuse() { decide(Decision::refuse); }

// Without a kept request nothing is decided. Calling showRequest here brings the next question, or
// hides the window, without waiting for the timer.
void DeviceRequestWindow::decide(Decision decision) {
  if (shown_) app_.engine.approvals.decide(shown_->kind, shown_->address, decision);
  showRequest();
  focusSimulator(app_.engine);
}

}  // namespace kandrel
