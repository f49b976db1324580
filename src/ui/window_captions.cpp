/*
 * Writes one caption at a time onto a window title, a table's column header, or a label or button.
 * setCaption finds the window, then chooses the target from the caption's control name and column.
 * Labels that don't wrap and buttons also get their font fitted to the width they have at that
 * moment, so they need their size beforehand.
 */
#include "ui/window_captions.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QLabel>
#include <QTableWidget>

#include "ui/accident_window.h"
#include "ui/code_list_window.h"
#include "ui/fitting_font.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"

namespace kandrel {
namespace {

[[noreturn]] void noSuchControl(const Caption& caption) {
  throw std::logic_error("no control for the caption of " + std::string(caption.control));
}

void setColumnTitle(QWidget& window, const Caption& caption, const QString& text) {
  auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(caption.control));
  // The header item is null for a column outside the grid or one without a title item, so one
  // check covers a missing grid and a missing column.
  QTableWidgetItem* title = grid ? grid->horizontalHeaderItem(caption.column) : nullptr;
  if (title == nullptr) noSuchControl(caption);
  title->setText(text);
}

// The smallest font a caption shrinks to rather than being cut off.
constexpr int kLeastCaptionPixels = 8;
// What a push button's frame and padding take from its width.
constexpr int kButtonFrameWidth = 8;

void setControlCaption(QWidget& window, const Caption& caption, const QString& text) {
  // A missing control gives null, which both casts pass on as null, so it ends in the same
  // exception as a control of another kind.
  auto* control = window.findChild<QWidget*>(QString::fromUtf8(caption.control));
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

QWidget& captionWindow(const WindowSet& windows, CaptionWindow window) {
  // Without a default branch the compiler can warn when a new enumerator has no case. The window's
  // pointer must already be set, as it is dereferenced here.
  switch (window) {
    case CaptionWindow::codeList:
      return *windows.codeList;
    case CaptionWindow::menuPanel:
      return *windows.menu;
    case CaptionWindow::infoBar:
      return *windows.infoBar;
    case CaptionWindow::settingsPanel:
      return *windows.settings;
    case CaptionWindow::showButton:
      return *windows.showButton;
    case CaptionWindow::accident:
      return *windows.accident;
  }
  throw std::logic_error("caption for an unknown window");
}

void WindowCaptions::setCaption(const Caption& caption, const std::string& text) {
  QWidget& window = captionWindow(windows_, caption.window);
  const QString captionText = QString::fromStdString(text);
  // The empty name is tested first, so a title caption's column is never looked at.
  if (caption.control.empty()) {
    window.setWindowTitle(captionText);
  } else if (caption.column >= 0) {
    setColumnTitle(window, caption, captionText);
  } else {
    setControlCaption(window, caption, captionText);
  }
}

}  // namespace kandrel
