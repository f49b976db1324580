/*
 * Puts the approval book's current request to the driver and carries the answer back to it. Two
 * paths lead to a check: the one-second timer, and the book's callback, posted to the user
 * interface when a request is listed. The check shows or hides the window and decides whether the
 * timer goes on running. The request on display is kept in shown_, which the buttons answer.
 */
#include "ui/device_request_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"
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

DeviceRequestWindow::DeviceRequestWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("deviceRequestWindow"));
  // The look is applied before the first show; the window stays hidden until a check finds a
  // request.
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::none});
  // It comes up while the driver drives: the simulator keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet(
      QStringLiteral("QLabel { color: white; } QPushButton { color: white; "
                     "background: #333; border: 1px solid #888; padding: 4px 16px; }"));

  questionLine_ = new QLabel(this);
  questionLine_->setObjectName(QStringLiteral("questionLine"));
  questionLine_->setTextFormat(Qt::PlainText);
  questionLine_->setWordWrap(true);
  questionLine_->setAlignment(Qt::AlignCenter);
  setFontPixels(*questionLine_, 18);
  allowButton_ = makeButton(this, "allowButton");
  refuseButton_ = makeButton(this, "refuseButton");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(questionLine_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(allowButton_);
  buttons->addWidget(refuseButton_);
  layout->addLayout(buttons);
  setFixedWidth(kWidth);

  onClick(allowButton_, this, engine_.language, &DeviceRequestWindow::allow);
  onClick(refuseButton_, this, engine_.language, &DeviceRequestWindow::refuse);

  checkTimer_ = new QTimer(this);
  checkTimer_->setObjectName(QStringLiteral("checkTimer"));
  checkTimer_->setInterval(1000);
  connect(checkTimer_, &QTimer::timeout, this, &DeviceRequestWindow::check);
  // Told on a network thread; the window may be gone by the time the post arrives.
  engine_.approvals.onListed(
      [ui = &engine_.userInterface, window = QPointer<DeviceRequestWindow>(this)] {
        // The pointer is tested inside the posted call, when it runs, and not when the book calls:
        // the window can be destroyed between the two.
        ui->post([window] {
          if (window) window->check();
        });
      });
  // A request listed before the window existed is found by the first check.
  checkTimer_->start();
}

// Replaces the callback with an empty one, so the book keeps none that was made for this window.
DeviceRequestWindow::~DeviceRequestWindow() { engine_.approvals.onListed({}); }

// The timer stops when nothing is shown and nothing waits; a request that waits without being
// shown keeps it running. A running timer is left alone, because starting it again would begin its
// second anew and put off the next check.
void DeviceRequestWindow::check() {
  runGuarded(this, engine_.language, [this] {
    showRequest();
    if (!shown_ && engine_.approvals.waiting().empty()) {
      checkTimer_->stop();
    } else if (!checkTimer_->isActive()) {
      checkTimer_->start();
    }
  });
}

void DeviceRequestWindow::showRequest() {
  // Read afresh each time, so a request the book no longer shows disappears here at the next
  // check.
  shown_ = engine_.approvals.shownRequest(ApprovalBook::Clock::now());
  if (!shown_) {
    hide();
    return;
  }
  const Language& language = engine_.language;
  questionLine_->setText(QString::fromStdString(requestQuestion(language, *shown_)));
  allowButton_->setText(QString::fromStdString(language.text(TextKey::allow)));
  refuseButton_->setText(QString::fromStdString(language.text(TextKey::refuse)));
  adjustSize();
  // A visible window gets new texts but keeps its place, so the buttons are not moved sideways or
  // back to the start position.
  if (isVisible()) return;
  // Below the info bar, in the middle of the screen.
  const QRect screen = screenArea();
  // The size must be settled first, as the centring uses width(). On a 1920 by 1080 screen at 0,0
  // the window, 460 wide, goes to x = (1920 - 460) / 2 = 730 and y = 1080 / 5 = 216.
  move(screen.left() + (screen.width() - width()) / 2, screen.top() + screen.height() / 5);
  show();
}

void DeviceRequestWindow::allow() { decide(Decision::allow); }

void DeviceRequestWindow::refuse() { decide(Decision::refuse); }

// Answers the request the driver was reading, by its stored kind and address, even if the book has
// moved on since. The next request then takes its place or the window hides, and last the
// simulator gets back the focus that the click may have taken.
void DeviceRequestWindow::decide(Decision decision) {
  if (shown_) engine_.approvals.decide(shown_->kind, shown_->address, decision);
  showRequest();
  focusSimulator(engine_);
}

}  // namespace kandrel
