#pragma once

#include <string>

#include <QWidget>

#include "i18n/captions.h"
#include "ui/window_set.h"

namespace kandrel {

// Puts the language table's captions on the controls of the program's windows: the info bar
// passes this to Language::applyLanguage each time it is shown. Controls are found by their role
// names (their object names); a caption whose control does not exist is a fault of the program and
// throws std::logic_error.
// The window of a caption.
QWidget& captionWindow(const WindowSet& windows, CaptionWindow window);

class WindowCaptions final : public CaptionTarget {
 public:
  explicit WindowCaptions(const WindowSet& windows) : windows_(windows) {}

  void setCaption(const Caption& caption, const std::string& text) override;

 private:
  const WindowSet& windows_;
};

}  // namespace kandrel
