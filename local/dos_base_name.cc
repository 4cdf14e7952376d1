/*
 * Checks the length, then refuses the name at its first forbidden byte.
 */
#include "local/dos_base_name.h"

#include <cstring>

bool fits_dos_base_name(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    // Unsigned, so bytes from 128 are not negative and caught by the <= 32 test.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte == 127) return false;
    if (std::strchr("\"*+,./:;<=>?[\\]|", c) != nullptr) return false;
  }
  return true;
}
