/*
 * Runs quoted_text over a table of texts, limits and expected results, from control bytes and
 * stray bytes to texts longer than the limit.
 */
#include "maker/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuotedText, ControlsEscapedLongTextsCut) {
  const struct {
    std::string text;
    // Counts characters, not bytes: with a limit of 2, three two-byte letters keep two of them,
    // four bytes, before the dots.
    size_t most;
    const char* quoted;
  } cases[] = {
      {"C. y", 40, "\"C. y\""},
      {"\x1B[2Jgone", 40, "\"\\x1B[2Jgone\""},
      {"tab\there\x7F", 40, "\"tab\\x09here\\x7F\""},
      {"csi \xC2\x9B"
       "2J",
       40, "\"csi \\u009B2J\""},
      {"bad \xFF byte", 40, "\"bad \\xFF byte\""},
      {"caf\xC3\xA9 ok", 40, "\"caf\xC3\xA9 ok\""},
      {std::string(10 * 1024 * 1024, 'x'), 5, "\"xxxxx...\""},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9...\""},
      {"exact", 5, "\"exact\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text, c.most), c.quoted);
}
