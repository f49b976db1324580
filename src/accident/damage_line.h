#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// The info bar's line after a damage evaluation: "Damages: LichtLV + BlinkerL", or "Damages: "
// (the caption with its colon and blank) when the evaluation found nothing.
std::string damageLineText(std::string_view damagesText, const std::vector<std::string>& names);

}  // namespace kandrel
