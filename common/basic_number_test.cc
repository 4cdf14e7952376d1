/*
 * Pins down the BASIC-style number conversions: reading a number from the front of a text, the
 * three ways to a whole number, the 16-bit and 32-bit range limits, and hexadecimal. Most tests
 * walk a table of inputs and expected results; the range and overflow cases also check that a
 * RunError is raised instead of a wrapped value.
 */
#include "common/basic_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/process/run_error.h"

namespace {

TEST(BasicNumber, LeadingNumberReadsLikeVal) {
  // An exponent counts only if it has digits, so "1E" and "1e+" stay 1, while the D in "1.25D1"
  // scales by ten to 12.5. Reading stops at the second point of "12.5.6".
  struct Case {
    const char* text;
    double value;
    // clang-format off
  } cases[] = {
      {"7", 7},           {"12", 12},        {"3X", 3},         {"X3", 0},
      {"", 0},            {"   42", 42},     {"2400 BAUD", 2400}, {"-1.5E2", -150},
      {"+.5", 0.5},       {"1.25D1", 12.5},  {"1E", 1},          {"1e+", 1},
      {"-", 0},           {".", 0},          {"\t 9", 9},        {"&H3E8", 1000},
      {"12.5.6", 12.5},   {"0005", 5},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
  // strtod turns this into infinity, which leading_number reports as an overflow.
  EXPECT_THROW(leading_number("1E999"), RunError);
}

TEST(BasicNumber, Rounding) {
  struct Case {
    double value, half_even, fix, floor;
    // clang-format off
  } cases[] = {
      {2.5, 2, 2, 2},     {3.5, 4, 3, 3},     {-2.5, -2, -2, -3},  {0.5, 0, 0, 0},
      {5.48, 5, 5, 5},    {1.5, 2, 1, 1},     {-2.9, -3, -2, -3},  {2.9, 3, 2, 2},
      {-0.1, 0, 0, -1},   {7, 7, 7, 7},
  };
  // clang-format on
  for (const Case& c : cases) {
    // For -0.1 the result is negative zero, which compares equal to 0; the sign is checked in the
    // next test.
    EXPECT_EQ(round_half_even(c.value), c.half_even) << c.value;
    EXPECT_EQ(drop_fraction(c.value), c.fix) << c.value;
    EXPECT_EQ(round_down(c.value), c.floor) << c.value;
  }
}

// Halves, the largest doubles with a fraction, the first without, both signs.
TEST(BasicNumber, RoundingHalfEvenIsNearbyint) {
  // 4503599627370495.5 is 2^52 - 0.5, the last value that takes the addition; its half goes to the
  // even neighbour, 2^52. From there on the value is returned unchanged.
  const double values[] = {0.0,
                           0.49999999999999994,
                           0.5,
                           0.5000000000000001,
                           1.5,
                           2.5,
                           1e15 + 0.5,
                           4503599627370495.5,
                           4503599627370496.0,
                           4503599627370497.0,
                           9007199254740993.0,
                           1e300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity()};
  for (double magnitude : values) {
    for (double value : {magnitude, -magnitude}) {
      const double rounded = round_half_even(value);
      EXPECT_EQ(rounded, std::nearbyint(value)) << value;
      // Equality cannot tell -0.0 from 0.0, so the sign is compared apart: -0.5 must give -0.0.
      EXPECT_EQ(std::signbit(rounded), std::signbit(std::nearbyint(value))) << value;
    }
  }
  EXPECT_TRUE(std::isnan(round_half_even(std::nan(""))));
}

TEST(BasicNumber, SixteenBitRange) {
  EXPECT_EQ(to_int16(32767.4), 32767);
  EXPECT_EQ(to_int16(-32768.5), -32768);  // half to even stays in range
  EXPECT_TRUE(fits_int16(-32768));
  // The half goes to even here too, but up to 32768, one past the range.
  EXPECT_FALSE(fits_int16(32767.5));
  EXPECT_FALSE(fits_int16(1e9));
  // Caught by hand because the error's number matters, not just its type.
  try {
    to_int16(32768);
    ADD_FAILURE() << "no overflow";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
  EXPECT_EQ(to_int32(2147483647.0), 2147483647);
  EXPECT_THROW(to_int32(2147483648.0), RunError);
}

TEST(BasicNumber, HexValue) {
  // Four digits are read as 16 bits, so "FFFF" is -1, but a fifth makes it 32 bits and "10000" is
  // 65536. "3EZ" stops at the Z: 3 * 16 + 14 = 62.
  struct Case {
    const char* text;
    int32_t value;
    // clang-format off
  } cases[] = {
      {"3E8", 1000}, {"2f8", 760}, {" 3E8 ", 1000}, {"XYZ", 0},       {"", 0},
      {"3EZ", 62},   {"FFFF", -1}, {"10000", 65536}, {"FFFFFFFF", -1},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(hex_value(c.text), c.value) << c.text;
  // The ninth digit raises the error, even though eight are accepted.
  EXPECT_THROW(hex_value("123456789"), RunError);
}

}  // namespace
