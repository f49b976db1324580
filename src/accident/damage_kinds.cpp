/*
 * Translates between damage names and store flags by position: the two lists are parallel, so
 * entry i of one belongs to entry i of the other, and a linear search through either list gives
 * the answer.
 */
#include "accident/damage_kinds.h"

#include <cstddef>
#include <stdexcept>

#include "common/exchange/exchange_files.h"

namespace kandrel {

static_assert(exchange::kDamageNames.size() == kDamageFlags.size(),
              "every damage name needs its flag: both lists follow the plugin reply order");

std::optional<FlagId> damageFlagNamed(std::string_view name) {
  for (std::size_t i = 0; i < exchange::kDamageNames.size(); ++i) {
    if (exchange::kDamageNames[i] == name) return kDamageFlags[i];
  }
  return std::nullopt;
}

std::string_view damageNameOf(FlagId flag) {
  for (std::size_t i = 0; i < kDamageFlags.size(); ++i) {
    if (kDamageFlags[i].index() == flag.index()) return exchange::kDamageNames[i];
  }
  throw std::invalid_argument("not a damage flag");
}

}  // namespace kandrel
