/*
 * Checks number texts at the limits of their types, and padding with texts shorter than, equal to
 * and longer than the width.
 */
#include "door/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, HasNoBlanks) {
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(32767), "32767");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int before the minus sign is
  // applied.
  EXPECT_EQ(LongNumberText(-2147483647 - 1), "-2147483648");
}

TEST(RightAligned, BlanksFirstAndLongerTextsWhole) {
  const struct {
    const char* text;
    size_t width;
    const char* aligned;
  } cases[] = {
      {"7", 5, "    7"},
      {"32767", 5, "32767"},
      {"-32768", 5, "-32768"},
      {"", 2, "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(RightAligned(c.text, c.width), c.aligned) << c.text;
}
