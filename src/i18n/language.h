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

// The language of the texts shown to the driver, chosen by line 1 of the job file, and the texts
// of the language table in it: text(TextKey::...), textWith for a text that names a value. Every
// text is looked up at the moment of the call, so a new language shows at once. applyLanguage runs
// on the user-interface thread; the texts may be asked for from any thread (the reader thread asks
// for resetClock).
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

  // The text of an entry in the current language; smallSymbol holds the current fadeIn text.
  std::string text(TextKey key) const;
  // The text of `key` with its "%1" replaced by `value` (see fillPlaceholders).
  std::string textWith(TextKey key, std::string_view value) const;
  // `service` names what the port serves: one of the four services of the table; `reason` says
  // why it could not be opened (portInUse, portAccessDenied, or the system's words).
  std::string portUnavailableText(std::uint16_t port, TextKey service,
                                  std::string_view reason) const;
  // A failure as the driver sees it: the error prefix and the failure's own text.
  std::string errorText(std::string_view failure) const;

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
