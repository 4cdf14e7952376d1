/*
 * Checks names on both sides of each rule: length, blanks and controls, and punctuation.
 */
#include "local/dos_base_name.h"

#include <gtest/gtest.h>

namespace {

TEST(DosBaseName, OneToEightCharactersDosAllowsInAName) {
  struct Case {
    const char* name;
    bool fits;
  };
  // The accepted names together cover the allowed punctuation and the high bytes 80h and FFh;
  // "NINECHARS" is one character too long.
  const Case cases[] = {
      {"TRIVIA", true},     {"caps", true},   {"A1!#$%&'", true},   {"()-@^_`~", true},
      {"{}\x80\xFF", true}, {"", false},      {"NINECHARS", false}, {"TWO WORD", false},
      {"A.QUE", false},     {"C:X", false},   {"..\\X", false},     {"*", false},
      {"A?", false},        {"A/B", false},   {"A\"B", false},      {"A|B", false},
      {"A\tB", false},      {"A\x7F", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fits_dos_base_name(c.name), c.fits) << c.name;
}

}  // namespace
