/*
 * Lets GoogleTest print destination and trip rows as bracketed fields, through PrintTo overloads
 * that it finds by argument-dependent lookup in the rows' own namespace.
 */
#pragma once

#include <ostream>

#include "ibis/hof_rows.h"

// Readable rows in GoogleTest's failure messages.
namespace kandrel {

inline void PrintTo(const DestinationCodeRow& row, std::ostream* out) {
  *out << "(" << row.code << " | " << row.name << ")";
}

inline void PrintTo(const TripRow& row, std::ostream* out) {
  *out << "(" << row.line << " | " << row.route << " | " << row.start << " | " << row.destination
       << " | " << row.destinationCode << ")";
}

}  // namespace kandrel
