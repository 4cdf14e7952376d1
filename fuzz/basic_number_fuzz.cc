// Any text where a number is expected (drop files, configuration, typed
// answers): a value, or the overflow error, and the rounding rules hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/basic_number.h"
#include "platform/process/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = leading_number(text);
    if (std::isnan(value)) std::abort();
    const double rounded = round_half_even(value);
    if (std::isfinite(value) && std::fabs(rounded - value) > 0.5) std::abort();
    if (drop_fraction(value) != 0 && std::signbit(drop_fraction(value)) != std::signbit(value)) {
      std::abort();
    }
    if (round_down(value) > value) std::abort();
    if (fits_int16(value)) {
      const int16_t small = to_int16(value);
      if (small != rounded) std::abort();
    } else {
      try {
        to_int16(value);
        std::abort();  // out of range must be the overflow error
      } catch (const RunError& error) {
        if (error.number() != kErrOverflow) std::abort();
      }
    }
  } catch (const RunError& error) {
    if (error.number() != kErrOverflow) std::abort();
  }
  try {
    hex_value(text);
  } catch (const RunError& error) {
    if (error.number() != kErrOverflow) std::abort();
  }
  return 0;
}
