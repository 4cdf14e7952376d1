/*
 * Computes a share as integer tenths of a percent and lays it out as text, with a direct path for
 * ordinary shares below 100%.
 */
#include "common/percent_text.h"

int64_t PercentTenths(int32_t part, int32_t whole) {
  if (part == 0 || whole <= 0) return 0;
  int64_t scaled = int64_t{1000} * part;
  int64_t tenths = scaled / whole;
  // Rounds half up: 2 of 3 gives 2000 / 3 = 666, remainder 2, and 2 * 2 >= 3 makes it 667.
  if (2 * (scaled % whole) >= whole) ++tenths;
  return tenths;
}

std::string PercentText(int32_t part, int32_t whole) {
  if (part > 0 && part < whole) {
    // Below 100%, laid out in place: "  7.5%", " 62.5%".
    const int64_t tenths = PercentTenths(part, whole);
    // Rounding can reach 1000, as 1999 of 2000 does; that needs three digits and takes the general
    // path below.
    if (tenths < 1000) {
      const auto units = static_cast<char>(tenths / 10);
      const char text[6] = {' ',
                            units >= 10 ? static_cast<char>('0' + units / 10) : ' ',
                            static_cast<char>('0' + units % 10),
                            '.',
                            static_cast<char>('0' + tenths % 10),
                            '%'};
      return {text, sizeof text};
    }
  }
  std::string text;
  if (part == whole && whole > 0) {
    text = "100.0";
  } else if (part == 0 || whole <= 0) {
    text = "0";
  } else {
    const int64_t tenths = PercentTenths(part, whole);
    std::string units = std::to_string(tenths / 10);
    if (units.size() < 2) units.insert(0, 2 - units.size(), '0');
    text = units + "." + std::to_string(tenths % 10);
    if (text[0] == '0') text[0] = ' ';
  }
  // The six blanks ensure that the subtraction below cannot go under zero, even for "0%".
  text = "      " + text + "%";
  return text.substr(text.size() - 6);
}
