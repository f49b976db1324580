/*
 * Pairs translated controls, window titles and grid columns with the keys of their texts, in one
 * table fixed at compile time. Language::applyLanguage walks kCaptions from front to back, looks
 * up each key in the current language and hands the entry with its text to a CaptionTarget. The
 * array size is written by hand: a row too many does not compile, while a size larger than the
 * rows leaves entries for column 0 of an unnamed codeList control with the text nextStop.
 */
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
  // Needed beside the control name, which is not unique: "finishButton" stands in both menuPanel
  // and infoBar.
  CaptionWindow window;
  // A view that owns nothing; the entries of kCaptions point at string literals, which last for
  // the whole run.
  std::string_view control;
  // Counted from 0, so 4 on "tripGrid" is its fifth column; entries that name no column hold -1.
  int column;
  // Several entries may share a key: ibisCodes is both the title of codeList and the caption of
  // "ibisCodesButton", so changing that text changes both.
  TextKey key;
};

// The captions in the order they are set. Controls not listed keep their design captions in
// every language (the "X" buttons).
inline constexpr std::array<Caption, 40> kCaptions{{
    {CaptionWindow::codeList, "", -1, TextKey::ibisCodes},
    {CaptionWindow::codeList, "tripGrid", 0, TextKey::lineColumn},
    {CaptionWindow::codeList, "tripGrid", 1, TextKey::routeColumn},
    {CaptionWindow::codeList, "tripGrid", 2, TextKey::startColumn},
    {CaptionWindow::codeList, "tripGrid", 3, TextKey::destinationColumn},
    {CaptionWindow::codeList, "tripGrid", 4, TextKey::destinationCodeColumn},
    {CaptionWindow::menuPanel, "fadeOutButton", -1, TextKey::fadeOut},
    {CaptionWindow::menuPanel, "finishButton", -1, TextKey::finishTour},
    {CaptionWindow::infoBar, "finishButton", -1, TextKey::finishTour},
    {CaptionWindow::menuPanel, "settingsButton", -1, TextKey::settings},
    {CaptionWindow::infoBar, "temperatureLine", -1, TextKey::temperaturePlaceholder},
    {CaptionWindow::infoBar, "clockLine", -1, TextKey::clockLinePlaceholder},
    {CaptionWindow::infoBar, "passengerLine", -1, TextKey::passengerLinePlaceholder},
    {CaptionWindow::menuPanel, "destinationCodesButton", -1, TextKey::destinationCodes},
    {CaptionWindow::menuPanel, "ibisCodesButton", -1, TextKey::ibisCodes},
    {CaptionWindow::menuPanel, "timetableButton", -1, TextKey::showTimetable},
    {CaptionWindow::menuPanel, "jobTextButton", -1, TextKey::showInstructions},
    {CaptionWindow::settingsPanel, "transparencyLabel", -1, TextKey::transparency},
    {CaptionWindow::settingsPanel, "updateRateLabel", -1, TextKey::updateRate},
    {CaptionWindow::settingsPanel, "lowLabel", -1, TextKey::low},
    {CaptionWindow::settingsPanel, "highLabel", -1, TextKey::high},
    {CaptionWindow::settingsPanel, "smallSymbolLabel", -1, TextKey::smallSymbol},
    {CaptionWindow::settingsPanel, "showDelayLabel", -1, TextKey::showDelay},
    {CaptionWindow::settingsPanel, "showSpeedLabel", -1, TextKey::showSpeed},
    {CaptionWindow::showButton, "showButton", -1, TextKey::fadeIn},
    {CaptionWindow::accident, "crashLabel", -1, TextKey::crash},
    {CaptionWindow::settingsPanel, "positionLabel", -1, TextKey::barPosition},
    {CaptionWindow::settingsPanel, "aiCollisionsButton", -1, TextKey::aiCollisionsOff},
    {CaptionWindow::menuPanel, "minimapButton", -1, TextKey::minimap},
    {CaptionWindow::codeList, "destinationGrid", 0, TextKey::destinationGridCodeColumn},
    {CaptionWindow::codeList, "destinationGrid", 1, TextKey::destinationGridNameColumn},
    {CaptionWindow::menuPanel, "cockpitButton", -1, TextKey::cockpit},
    {CaptionWindow::settingsPanel, "hotkeyLabel", -1, TextKey::hotkey},
    {CaptionWindow::settingsPanel, "allowEveryDeviceLabel", -1, TextKey::allowEveryDevice},
    {CaptionWindow::settingsPanel, "allowEveryDeviceMeaning", -1, TextKey::allowEveryDeviceMeaning},
    {CaptionWindow::settingsPanel, "neverAskLabel", -1, TextKey::neverAskForDevices},
    {CaptionWindow::menuPanel, "tourReportButton", -1, TextKey::tourReport},
    {CaptionWindow::menuPanel, "logFolderButton", -1, TextKey::openLogFolder},
    {CaptionWindow::menuPanel, "diagnosticsButton", -1, TextKey::copyDiagnostics},
    {CaptionWindow::settingsPanel, "resetPositionButton", -1, TextKey::resetPosition},
}};

// Implemented by the windows: puts one caption (UTF-8) on its control.
class CaptionTarget {
 public:
  // Virtual so that a window can be destroyed through a pointer to this interface.
  virtual ~CaptionTarget() = default;
  // Called once for each entry of kCaptions in a run of applyLanguage that reaches the captions.
  // There `text` is a temporary that ends with the call, so an implementation must copy what it
  // keeps.
  virtual void setCaption(const Caption& caption, const std::string& text) = 0;
};

}  // namespace kandrel
