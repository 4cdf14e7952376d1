/*
 * Wraps leading_number so that an overflow comes back as an infinity with the sign of the entry.
 */
#include "local/typed_number.h"

#include <limits>

#include "common/basic_number.h"
#include "platform/process/run_error.h"

double typed_value(const std::string& entry) {
  try {
    return leading_number(entry);
  } catch (const RunError& error) {
    // Other run errors go on to the caller.
    if (error.number() != kErrOverflow) throw;
    const size_t first = entry.find_first_not_of(" \t");
    const bool negative = first != std::string::npos && entry[first] == '-';
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
}
