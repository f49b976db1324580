#pragma once

#include <optional>
#include <string_view>

#include "store/slots.h"

namespace kandrel {

// The store flag of a damage name ("LichtLV", "TuerH", ...); the name must match exactly, case
// and length. nullopt for any other text.
std::optional<FlagId> damageFlagNamed(std::string_view name);

// The name of a damage flag as the damage files and the info bar write it; the flag must be one
// of kDamageFlags.
std::string_view damageNameOf(FlagId flag);

}  // namespace kandrel
