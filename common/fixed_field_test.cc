/*
 * Checks the fixed-width text field and the 16-bit integer helpers on which the record layouts
 * rest.
 */
#include "common/fixed_field.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedField, StoresLeftJustifiedBlankFilledAndCut) {
  FixedField<8> field = "ABC";
  EXPECT_EQ(field.text(), "ABC     ");
  EXPECT_EQ(field.trimmed(), "ABC");
  field = std::string(10, 'X');
  EXPECT_EQ(field.text(), std::string(8, 'X'));
  field = "";
  EXPECT_EQ(field.text(), std::string(8, ' '));
  EXPECT_EQ(field.trimmed(), "");
  field = " A B  ";
  EXPECT_EQ(field.trimmed(), " A B");  // leading and inner blanks stay
  // Exactly the field's width: store writes 8 bytes and no terminating NUL.
  char raw[8];
  field.store(raw);
  FixedField<8> loaded;
  loaded.load(raw);
  EXPECT_EQ(loaded, field);
}

TEST(FixedField, SixteenBitNumbersAreLittleEndian) {
  struct Case {
    int16_t value;
    unsigned char low, high;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {1000, 0xE8, 0x03}, {-1, 0xFF, 0xFF}, {-32768, 0, 0x80}};
  for (const Case& c : cases) {
    char bytes[2];
    put_int16(bytes, c.value);
    // Plain char may be signed, and then the byte FFh would compare as -1 instead of 255; the cast
    // avoids that.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.low);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), c.high);
    EXPECT_EQ(get_int16(bytes), c.value);
  }
}

}  // namespace
