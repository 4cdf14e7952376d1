/*
 * Runs a table of inputs through the conversion, comparing both the bytes and the exact wording of
 * the problem.
 */
#include "local/cp437_from_utf8.h"

#include <gtest/gtest.h>

TEST(Cp437FromUtf8, StoresWhatCp437HasAndNamesWhatItLacks) {
  // C3h needs a continuation byte and "(" is none; C0h AFh is an overlong "/", refused at its
  // first byte.
  const struct {
    std::string utf8;
    std::optional<std::string> cp437;
    std::string problem;
  } cases[] = {
      {"Café ½ ░ π", "Caf\x82 \xAB \xB0 \xE3", ""},
      {"", "", ""},
      {"5 €", std::nullopt, "U+20AC \"€\" has no CP437 character"},
      {"tab\there", std::nullopt, "U+0009 is a control code in CP437"},
      {"smile ☺", std::nullopt, "U+263A \"☺\" is a control code in CP437"},
      {"bad \xC3(", std::nullopt, "byte C3h is not UTF-8"},
      {"over\xC0\xAF", std::nullopt, "byte C0h is not UTF-8"},
      {"emoji \xF0\x9F\x98\x80", std::nullopt,
       "U+1F600 \"\xF0\x9F\x98\x80\" has no CP437 character"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a successful conversion must leave it empty.
    std::string problem;
    EXPECT_EQ(cp437_from_utf8(c.utf8, &problem), c.cp437) << c.utf8;
    EXPECT_EQ(problem, c.problem) << c.utf8;
  }
}
