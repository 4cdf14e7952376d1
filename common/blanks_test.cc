/*
 * Puts each row's text through both trims with the same blanks, so the two expected columns show
 * where they part: only trim_blanks touches the front.
 */
#include "common/blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TrimCase {
  // A std::string, not a const char*, so that a row can hold a NUL: the last row gives its length,
  // 3, to keep it.
  std::string text;
  std::string blanks;
  std::string both;      // trim_blanks
  std::string trailing;  // trim_trailing_blanks
};

TEST(Blanks, TrimsTheNamedBlanksOffTheEndsAndNothingInside) {
  // clang-format off
  const TrimCase cases[] = {
      {"",              " ",     "",      ""},
      {"    ",          " ",     "",      ""},
      {"  a b  ",       " ",     "a b",   "  a b"},
      {"abc",           " ",     "abc",   "abc"},
      {"\ta\t ",        " ",     "\ta\t", "\ta\t"},   // a tab is no blank by default
      {"\ta\t \r",      " \t\r", "a",     "\ta"},
      {std::string("x \0", 3), " ", std::string("x \0", 3), std::string("x \0", 3)},  // nor a NUL
  };
  // clang-format on
  for (const TrimCase& c : cases) {
    EXPECT_EQ(trim_blanks(c.text, c.blanks), c.both) << '"' << c.text << '"';
    EXPECT_EQ(trim_trailing_blanks(c.text, c.blanks), c.trailing) << '"' << c.text << '"';
  }
}

}  // namespace
