/*
 * Puts a text on the place a caption names. The window is picked first; then an empty control name
 * means the window title, a column of 0 or more a table header, and otherwise a label or button.
 * Controls are found by their Qt object name, so renaming one without its caption ends in a
 * logic_error.
 */
#include "app/window_captions.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QLabel>
#include <QTableWidget>

#include "accident/unfallu.h"
#include "ibis/mainu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"

namespace kandrel {
namespace {

// Dereferences the window pointer directly, so the window must have been created before its
// caption is set.
QWidget& windowOf(const WindowSet& windows, CaptionWindow window) {
  switch (window) {
    case CaptionWindow::codeList: return *windows.IBISListe;
    case CaptionWindow::menuPanel: return *windows.Infos;
    case CaptionWindow::infoBar: return *windows.Infoleiste;
    case CaptionWindow::settingsPanel: return *windows.Einstellungen;
    case CaptionWindow::showButton: return *windows.Einblenden;
    case CaptionWindow::accident: return *windows.Unfall;
  }
  throw std::logic_error("caption for an unknown window");
}

[[noreturn]] void noSuchControl(const Caption& caption) {
  throw std::logic_error("no control for the caption of " + std::string(caption.control));
}

void setColumnTitle(QWidget& window, const Caption& caption, const QString& text) {
  auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(caption.control));
  // horizontalHeaderItem gives null for a column without a header item, so a wrong column ends in
  // the same exception as a missing table.
  QTableWidgetItem* title = grid ? grid->horizontalHeaderItem(caption.column) : nullptr;
  if (title == nullptr) noSuchControl(caption);
  title->setText(text);
}

void setControlCaption(QWidget& window, const Caption& caption, const QString& text) {
  auto* control = window.findChild<QWidget*>(QString::fromUtf8(caption.control));
  // qobject_cast passes null through, so a control that was not found and one that is neither
  // label nor button both reach noSuchControl.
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
