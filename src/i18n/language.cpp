/*
 * Takes the language code from the job file, reduces it to a LanguageChoice and looks up texts by
 * that choice. The code and the choice share codeLock_, which is held only while they are copied
 * or replaced, so table lookups run outside it. Until a code is set, the choice is English.
 */
#include "i18n/language.h"

#include <utility>

#include "common/exchange/exchange_files.h"
#include "i18n/placeholders.h"

namespace kandrel {

Language::Language(std::filesystem::path programDir) : programDir_(std::move(programDir)) {}

Language::ApplyResult Language::applyLanguage(CaptionTarget& captions) {
  if (const std::optional<exchange::JobFile> job = exchange::readJobFile(programDir_)) {
    setLanguageCode(job->languageCode);
    if (job->passengerLimit.isInvalid()) return ApplyResult::passengerLimitInvalid;
    // A limit that is neither invalid nor valid passes both checks: the earlier limit stays and
    // the captions are still set.
    if (job->passengerLimit.isValid()) passengerLimit_.store(job->passengerLimit.value);
  }
  for (const Caption& caption : kCaptions) captions.setCaption(caption, text(caption.key));
  return ApplyResult::captionsSet;
}

void Language::setLanguageCode(std::string code) {
  // Worked out before the move below empties `code`; both members then change under one lock.
  const LanguageChoice choice = languageChoiceOf(code);
  std::scoped_lock guard(codeLock_);
  languageCode_ = std::move(code);
  choice_ = choice;
}

std::string Language::languageCode() const {
  std::scoped_lock guard(codeLock_);
  return languageCode_;
}

LanguageChoice Language::choice() const {
  std::scoped_lock guard(codeLock_);
  return choice_;
}

std::string Language::text(TextKey key) const {
  const LanguageChoice language = choice();
  if (key != TextKey::smallSymbol) return std::string(tableText(key, language));
  return fillPlaceholders(tableText(key, language), {tableText(TextKey::fadeIn, language)});
}

std::string Language::textWith(TextKey key, std::string_view value) const {
  return fillPlaceholders(text(key), {value});
}

std::string Language::portUnavailableText(std::uint16_t port, TextKey service,
                                          std::string_view reason) const {
  // Read once, so that the sentence and the service name agree even if the language changes
  // meanwhile.
  const LanguageChoice language = choice();
  return fillPlaceholders(tableText(TextKey::portUnavailable, language),
                          {std::to_string(port), tableText(service, language), reason});
}

std::string Language::errorText(std::string_view failure) const {
  return text(TextKey::errorPrefix) + " " + std::string(failure);
}

}  // namespace kandrel
