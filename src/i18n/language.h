#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "i18n/captions.h"
#include "i18n/language_table.h"
#include "i18n/text_key.h"

namespace kandrel {

// The language of the texts shown to the driver, chosen by line 1 of the job file, and one text
// operation per entry of the language table. Every text is looked up at the moment of the call,
// so a new language shows at once. applyLanguage runs on the user-interface thread; the text
// operations may be called from any thread (the reader thread asks for resetClockText).
//
// The passenger limit of the job file's line 2 is read here together with the language; the info
// bar reads it through passengerLimit().
class Language {
 public:
  explicit Language(std::filesystem::path programDir);
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  enum class ApplyResult {
    captionsSet,            // the captions were set (also when there is no job file)
    passengerLimitInvalid,  // line 2 is no whole number: code taken, limit and captions unchanged
  };
  // Reads the job file: fewer than 2 lines select German, otherwise line 1 exactly is the code;
  // with more than 2 lines, line 2 is the passenger limit. No job file leaves both as they were.
  // Then sets every caption of kCaptions, in that order, on `captions`.
  ApplyResult applyLanguage(CaptionTarget& captions);

  std::string languageCode() const;
  LanguageChoice choice() const;
  // 0 until a job file sets it.
  std::int32_t passengerLimit() const { return passengerLimit_.load(); }

  // The text of an entry in the current language (composed entries included).
  std::string text(TextKey key) const;

  std::string nextStopText() const { return text(TextKey::nextStop); }
  std::string destinationLabelText() const { return text(TextKey::destinationLabel); }
  std::string passengersText() const { return text(TextKey::passengers); }
  std::string temperatureInsideText() const { return text(TextKey::temperatureInside); }
  std::string temperatureOutsideText() const { return text(TextKey::temperatureOutside); }
  std::string delayText() const { return text(TextKey::delay); }
  std::string ibisCodesText() const { return text(TextKey::ibisCodes); }
  std::string destinationCodeColumnText() const { return text(TextKey::destinationCodeColumn); }
  std::string destinationColumnText() const { return text(TextKey::destinationColumn); }
  std::string lineColumnText() const { return text(TextKey::lineColumn); }
  std::string routeColumnText() const { return text(TextKey::routeColumn); }
  std::string startColumnText() const { return text(TextKey::startColumn); }
  std::string startingSimulatorText() const { return text(TextKey::startingSimulator); }
  std::string pressStartText() const { return text(TextKey::pressStart); }
  std::string finishTourText() const { return text(TextKey::finishTour); }
  std::string showTimetableText() const { return text(TextKey::showTimetable); }
  std::string showInstructionsText() const { return text(TextKey::showInstructions); }
  std::string temperaturePlaceholderText() const { return text(TextKey::temperaturePlaceholder); }
  std::string clockLinePlaceholderText() const { return text(TextKey::clockLinePlaceholder); }
  std::string passengerLinePlaceholderText() const {
    return text(TextKey::passengerLinePlaceholder);
  }
  std::string settingsText() const { return text(TextKey::settings); }
  std::string fadeOutText() const { return text(TextKey::fadeOut); }
  std::string destinationCodesText() const { return text(TextKey::destinationCodes); }
  std::string transparencyText() const { return text(TextKey::transparency); }
  std::string updateRateText() const { return text(TextKey::updateRate); }
  std::string lowText() const { return text(TextKey::low); }
  std::string highText() const { return text(TextKey::high); }
  std::string fadeInText() const { return text(TextKey::fadeIn); }
  std::string stopRequestText() const { return text(TextKey::stopRequest); }
  std::string minimizeSimulatorText() const { return text(TextKey::minimizeSimulator); }
  std::string noEvaluationText() const { return text(TextKey::noEvaluation); }
  std::string smallSymbolText() const { return text(TextKey::smallSymbol); }
  std::string crashText() const { return text(TextKey::crash); }
  std::string damagesText() const { return text(TextKey::damages); }
  std::string notYourFaultText() const { return text(TextKey::notYourFault); }
  std::string breakText() const { return text(TextKey::breakTitle); }
  std::string secondsText() const { return text(TextKey::seconds); }
  std::string noMoreBreakText() const { return text(TextKey::noMoreBreak); }
  std::string menuText() const { return text(TextKey::menu); }
  std::string firewallErrorText() const { return text(TextKey::firewallError); }
  std::string setScheduleText() const { return text(TextKey::setSchedule); }
  std::string scheduleLineText() const { return text(TextKey::scheduleLine); }
  std::string scheduleBlockText() const { return text(TextKey::scheduleBlock); }
  std::string scheduleStartTimeText() const { return text(TextKey::scheduleStartTime); }
  std::string scheduleSetClickText() const { return text(TextKey::scheduleSetClick); }
  std::string resetClockText(std::string_view time) const;
  std::string collisionWarningText() const { return text(TextKey::collisionWarning); }
  std::string showDelayText() const { return text(TextKey::showDelay); }
  std::string showSpeedText() const { return text(TextKey::showSpeed); }
  std::string finishFirstText() const { return text(TextKey::finishFirst); }
  std::string unsupportedBuildText() const { return text(TextKey::unsupportedBuild); }
  // `service` names what the port serves: one of the four keys below; `reason` says why it could
  // not be opened (portInUse, portAccessDenied, or the system's words).
  std::string portUnavailableText(std::uint16_t port, TextKey service,
                                  std::string_view reason) const;
  std::string pluginFeedServiceText() const { return text(TextKey::pluginFeedService); }
  std::string toolFeedServiceText() const { return text(TextKey::toolFeedService); }
  std::string remoteDisplayServiceText() const { return text(TextKey::remoteDisplayService); }
  std::string browserCockpitServiceText() const { return text(TextKey::browserCockpitService); }
  // The text of `key` with its "%1" replaced by `value` (see fillPlaceholders).
  std::string textWith(TextKey key, std::string_view value) const;
  // A failure as the driver sees it: the error prefix and the failure's own text.
  std::string errorText(std::string_view failure) const;
  std::string hofFileDamagedText(std::size_t lineNumber) const;
  std::string timetableMissingText(std::string_view path) const;
  std::string pictureUnreadableText(std::string_view path) const;
  std::string noDataSinceText(std::string_view time) const;
  std::string fileStuckText(std::string_view path) const;
  std::string cockpitText() const { return text(TextKey::cockpit); }
  std::string exclusiveFullScreenText() const { return text(TextKey::exclusiveFullScreen); }
  std::string resetPositionText() const { return text(TextKey::resetPosition); }
  std::string cockpitPairingCodeText() const { return text(TextKey::cockpitPairingCode); }
  std::string cockpitNewCodeText() const { return text(TextKey::cockpitNewCode); }
  std::string cockpitForgetDevicesText() const { return text(TextKey::cockpitForgetDevices); }
  std::string cockpitPairingPausedText() const { return text(TextKey::cockpitPairingPaused); }

 private:
  void setLanguageCode(std::string code);

  const std::filesystem::path programDir_;
  // The code is written by the user-interface thread and read by every thread that shows a text.
  mutable std::mutex codeLock_;
  std::string languageCode_;
  LanguageChoice choice_ = LanguageChoice::english;
  std::atomic<std::int32_t> passengerLimit_{0};
};

}  // namespace kandrel
