#pragma once

#include <chrono>
#include <string>

#include <QString>

#include "approval/approval_book.h"
#include "i18n/language.h"

namespace kandrel {

// What the driver reads about a request, in the job's language.
std::string requestQuestion(const Language& language, const ApprovalRequest& request);
// What asks ("browser"), for a list where the question is too long.
std::string requestKindName(const Language& language, RequestKind kind);

// A moment as a time of day on the driver's clock ("14:02").
QString timeOfDay(std::chrono::system_clock::time_point moment);
// The same for a moment of the steady clock, which requests are stamped with.
QString timeOfDay(std::chrono::steady_clock::time_point moment);

}  // namespace kandrel
