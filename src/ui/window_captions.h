#pragma once

#include <string>

#include <QWidget>

#include "i18n/captions.h"

namespace kandrel {

// The windows the language table's captions are put on.
struct CaptionWindows {
  QWidget* codeList = nullptr;
  QWidget* menuPanel = nullptr;
  QWidget* infoBar = nullptr;
  QWidget* settingsPanel = nullptr;
  QWidget* showButton = nullptr;
  QWidget* accident = nullptr;

  // The window of a caption.
  QWidget& of(CaptionWindow window) const;
};

// Puts the language table's captions on the controls of the program's windows, each time the info
// bar is shown (Language::applyLanguage). Controls are found by their role names (their object
// names); a caption whose control does not exist is a fault of the program and throws
// std::logic_error.
class WindowCaptions final : public CaptionTarget {
 public:
  explicit WindowCaptions(const CaptionWindows& windows) : windows_(windows) {}

  void setCaption(const Caption& caption, const std::string& text) override;

 private:
  CaptionWindows windows_;
};

}  // namespace kandrel
