#pragma once

#include <array>
#include <string>
#include <string_view>

#include "i18n/text_key.h"

namespace kandrel {

// The windows whose controls carry translated captions.
enum class CaptionWindow { codeList, menuPanel, infoBar, settingsPanel, showButton, accident };

// One caption: a control of a window (by its object name), or the window's own title when
// `control` is empty; `column` >= 0 names a column title of the grid `control`.
struct Caption {
  CaptionWindow window;
  std::string_view control;
  int column;
  TextKey key;
};

// The captions in the order they are set. Controls not listed keep their design captions in
// every language (the code list's StringGrid1 titles, the settings panel's Label5 and Button1,
// the menu's Button9, the "X" buttons).
inline constexpr std::array<Caption, 26> kCaptions{{
    {CaptionWindow::codeList, "", -1, TextKey::ibisCodes},
    {CaptionWindow::codeList, "StringGrid2", 0, TextKey::lineColumn},
    {CaptionWindow::codeList, "StringGrid2", 1, TextKey::routeColumn},
    {CaptionWindow::codeList, "StringGrid2", 2, TextKey::startColumn},
    {CaptionWindow::codeList, "StringGrid2", 3, TextKey::destinationColumn},
    {CaptionWindow::codeList, "StringGrid2", 4, TextKey::destinationCodeColumn},
    {CaptionWindow::menuPanel, "Button7", -1, TextKey::fadeOut},
    {CaptionWindow::menuPanel, "Button6", -1, TextKey::finishTour},
    {CaptionWindow::infoBar, "Button1", -1, TextKey::finishTour},
    {CaptionWindow::menuPanel, "Button8", -1, TextKey::settings},
    {CaptionWindow::infoBar, "Label5", -1, TextKey::temperaturePlaceholder},
    {CaptionWindow::infoBar, "Label2", -1, TextKey::clockLinePlaceholder},
    {CaptionWindow::infoBar, "Label4", -1, TextKey::passengerLinePlaceholder},
    {CaptionWindow::menuPanel, "Button1", -1, TextKey::destinationCodes},
    {CaptionWindow::menuPanel, "Button2", -1, TextKey::ibisCodes},
    {CaptionWindow::menuPanel, "Button3", -1, TextKey::showTimetable},
    {CaptionWindow::menuPanel, "Button4", -1, TextKey::showInstructions},
    {CaptionWindow::settingsPanel, "Label1", -1, TextKey::transparency},
    {CaptionWindow::settingsPanel, "Label2", -1, TextKey::updateRate},
    {CaptionWindow::settingsPanel, "Label3", -1, TextKey::low},
    {CaptionWindow::settingsPanel, "Label4", -1, TextKey::high},
    {CaptionWindow::settingsPanel, "Label6", -1, TextKey::smallSymbol},
    {CaptionWindow::settingsPanel, "Label7", -1, TextKey::showDelay},
    {CaptionWindow::settingsPanel, "Label8", -1, TextKey::showSpeed},
    {CaptionWindow::showButton, "Button1", -1, TextKey::fadeIn},
    {CaptionWindow::accident, "Label1", -1, TextKey::crash},
}};

// Implemented by the windows: puts one caption (UTF-8) on its control.
class CaptionTarget {
 public:
  virtual ~CaptionTarget() = default;
  virtual void setCaption(const Caption& caption, const std::string& text) = 0;
};

}  // namespace kandrel
