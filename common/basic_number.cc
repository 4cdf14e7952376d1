#include "common/basic_number.h"

#include <cmath>
#include <cstdlib>

#include "platform/process/run_error.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
  if (digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int32_t hex_digits(const std::string& text, size_t i) {
  uint32_t value = 0;
  int count = 0;
  for (; i < text.size() && hex_digit(text[i]) >= 0; ++i) {
    if (++count > 8) raise_run_error(kErrOverflow, "hexadecimal number too long: " + text);
    value = value << 4 | static_cast<uint32_t>(hex_digit(text[i]));
  }
  if (count <= 4) return static_cast<int16_t>(static_cast<uint16_t>(value));
  return static_cast<int32_t>(value);
}

}  // namespace

double leading_number(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
    return hex_digits(text, i + 2);
  }
  // Copy the number's characters into C form; strtod then does the arithmetic.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool any = false;
  while (i < text.size() && digit(text[i])) number += text[i++], any = true;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && digit(text[i])) number += text[i++], any = true;
  }
  if (!any) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t k = i + 1;
    std::string exponent = "e";
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
    bool exp_digits = false;
    while (k < text.size() && digit(text[k])) exponent += text[k++], exp_digits = true;
    if (exp_digits) number += exponent;
  }
  double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value)) raise_run_error(kErrOverflow, "number too large: " + text);
  return value;
}

double round_half_even(double value) {
  // Below 2^52 a double added to 2^52 keeps no fraction, so the addition
  // rounds it to a whole number, halves to even, as nearbyint does in the
  // default rounding; done here, the door needs no maths library loaded at
  // every start for this one function.
  constexpr double kTwoTo52 = 4503599627370496.0;
  const double magnitude = std::fabs(value);
  if (!(magnitude < kTwoTo52)) return value;  // whole already, infinite or NaN
  return std::copysign((magnitude + kTwoTo52) - kTwoTo52, value);
}

double drop_fraction(double value) { return std::trunc(value); }

double round_down(double value) { return std::floor(value); }

bool fits_int16(double value) {
  double rounded = round_half_even(value);
  return rounded >= -32768.0 && rounded <= 32767.0;
}

int16_t to_int16(double value) {
  if (!fits_int16(value)) raise_run_error(kErrOverflow, "overflow");
  return static_cast<int16_t>(round_half_even(value));
}

int32_t to_int32(double value) {
  double rounded = round_half_even(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    raise_run_error(kErrOverflow, "overflow");
  }
  return static_cast<int32_t>(rounded);
}

int32_t hex_value(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  return hex_digits(text, i);
}
