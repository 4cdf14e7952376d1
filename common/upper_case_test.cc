/*
 * Checks upper_case on file names, a path with blanks around it, a mixed-case word, a byte above
 * 7Fh and the empty string.
 */
#include "common/upper_case.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCase, OnlyPlainLettersChange) {
  struct Case {
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"ztdoor.cfg", "ZTDOOR.CFG"},
      {" c:\\bbs\\Door ", " C:\\BBS\\DOOR "},
      {"Sysop", "SYSOP"},
      {"caf\x82 {@}", "CAF\x82 {@}"},  // a code-page letter stays
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(upper_case(c.text), c.upper) << c.text;
}

}  // namespace
