/*
 * Puts a translated text on a window's title, a table's column heading, a label or a button.
 * setCaption() takes the window from CaptionWindows::of() and lets the caption's control name and
 * column choose among these. Texts on buttons and on labels that don't wrap are then fitted to the
 * width the control has at that moment.
 */
#include "ui/window_captions.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QLabel>
#include <QTableWidget>

#include "ui/fitting_font.h"

namespace kandrel {
namespace {

[[noreturn]] void noSuchControl(const Caption& caption) {
  throw std::logic_error("no control for the caption of " + std::string(caption.control));
}

void setColumnTitle(QWidget& window, const Caption& caption, const QString& text) {
  auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(caption.control));
  // Null also when the table exists but the column has no heading item, so both cases end in the
  // same exception.
  QTableWidgetItem* title = grid ? grid->horizontalHeaderItem(caption.column) : nullptr;
  if (title == nullptr) noSuchControl(caption);
  title->setText(text);
}

// The smallest font a caption shrinks to rather than being cut off.
constexpr int kLeastCaptionPixels = 8;
// What a push button's frame and padding take from its width.
constexpr int kButtonFrameWidth = 8;

void setControlCaption(QWidget& window, const Caption& caption, const QString& text) {
  auto* control = window.findChild<QWidget*>(QString::fromUtf8(caption.control));
  // qobject_cast gives null for a null pointer, so a missing control and one of another kind both
  // reach the last branch.
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
    // A wrapping label has lines to spare; the others stay one whole line.
    if (!label->wordWrap()) {
      fitCaptionFont(*label, text, label->contentsRect().width(), kLeastCaptionPixels);
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
    // A button 100 pixels wide leaves 92 for its text.
    fitCaptionFont(*button, text, button->width() - kButtonFrameWidth, kLeastCaptionPixels);
  } else {
    noSuchControl(caption);
  }
}

}  // namespace

QWidget& CaptionWindows::of(CaptionWindow window) const {
  QWidget* shown = nullptr;
  switch (window) {
    case CaptionWindow::codeList:
      shown = codeList;
      break;
    case CaptionWindow::menuPanel:
      shown = menuPanel;
      break;
    case CaptionWindow::infoBar:
      shown = infoBar;
      break;
    case CaptionWindow::settingsPanel:
      shown = settingsPanel;
      break;
    case CaptionWindow::showButton:
      shown = showButton;
      break;
    case CaptionWindow::accident:
      shown = accident;
      break;
  }
  // Reached when the window's pointer was left null as well as for a value outside the
  // enumeration.
  if (shown == nullptr) throw std::logic_error("caption for an unknown window");
  return *shown;
}

void WindowCaptions::setCaption(const Caption& caption, const std::string& text) {
  QWidget& window = windows_.of(caption.window);
  const QString captionText = QString::fromStdString(text);
  if (caption.control.empty()) {
    window.setWindowTitle(captionText);
  } else if (caption.column >= 0) {
    setColumnTitle(window, caption, captionText);
  } else {
    setControlCaption(window, caption, captionText);
  }
}

}  // namespace kandrel
