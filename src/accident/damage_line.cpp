/*
 * Joins the caption and the damage names into one line, with " + " only between two names.
 */
#include "accident/damage_line.h"

namespace kandrel {

std::string damageLineText(std::string_view damagesText, const std::vector<std::string>& names) {
  std::string line{damagesText};
  line += ": ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) line += " + ";
    line += names[i];
  }
  return line;
}

}  // namespace kandrel
