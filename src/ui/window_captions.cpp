#include "ui/window_captions.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QLabel>
#include <QTableWidget>

#include "ui/accident_window.h"
#include "ui/code_list_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"

namespace kandrel {
namespace {

QWidget& windowOf(const WindowSet& windows, CaptionWindow window) {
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

[[noreturn]] void noSuchControl(const Caption& caption) {
  throw std::logic_error("no control for the caption of " + std::string(caption.control));
}

void setColumnTitle(QWidget& window, const Caption& caption, const QString& text) {
  auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(caption.control));
  QTableWidgetItem* title = grid ? grid->horizontalHeaderItem(caption.column) : nullptr;
  if (title == nullptr) noSuchControl(caption);
  title->setText(text);
}

void setControlCaption(QWidget& window, const Caption& caption, const QString& text) {
  auto* control = window.findChild<QWidget*>(QString::fromUtf8(caption.control));
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else {
    noSuchControl(caption);
  }
}

}  // namespace

void WindowCaptions::setCaption(const Caption& caption, const std::string& text) {
  QWidget& window = windowOf(windows_, caption.window);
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
