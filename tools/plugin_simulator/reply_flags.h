#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel::tools {

// Kandrel's reply to every plugin line: 12 damage states, then 44 one-shot commands, each "1" or
// "0", joined by "#####".
inline constexpr std::size_t kDamageFlagCount = 12;
inline constexpr std::size_t kReplyFlagCount = 56;

using ReplyFlags = std::bitset<kReplyFlagCount>;

// The names of the 56 positions, in reply order.
extern const std::array<std::string_view, kReplyFlagCount> kReplyFlagNames;

// The flags of one reply line; empty when the line is not 56 fields of "0" or "1".
std::optional<ReplyFlags> parseReply(std::string_view line);

// The names of the set flags in [first, last), joined by ", ".
std::string namesOfSetFlags(const ReplyFlags& flags, std::size_t first, std::size_t last);

}  // namespace kandrel::tools
