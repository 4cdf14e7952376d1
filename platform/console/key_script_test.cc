/*
 * Feeds key scripts to KeyScript and compares the BIOS keys it queues with the expected ones: line
 * ends, names in braces, a name split between pieces, and braces that turn out to be text.
 */
#include "platform/console/key_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/pc_keys.h"

namespace {

// One KeyScript takes all the pieces, so a name left open by one can be closed by the next.
std::vector<BiosKey> keys_of(const std::vector<std::string>& pieces) {
  KeyScript script;
  for (const std::string& piece : pieces) script.feed(piece);
  return {script.keys().begin(), script.keys().end()};
}

TEST(KeyScript, TextNamesAndPieces) {
  const BiosKey a = key_for_char('a');
  const BiosKey enter{0x1C, 13};
  struct Case {
    std::vector<std::string> pieces;
    std::vector<BiosKey> keys;
  } cases[] = {
      {{"a\n"}, {a, enter}},
      {{"a\r\n"}, {a, enter}},
      {{"\r\r"}, {enter, enter}},
      {{"{F5}"}, {{kScanF5, 0}}},
      {{"{f", "10}"}, {{kScanF10, 0}}},
      {{"{Ctrl-F10}{Home}{PgDn}{Up}{Down}{End}"},
       {{kScanCtrlF10, 0},
        {kScanHome, 0},
        {kScanPgUp + 8, 0},
        {kScanUp, 0},
        {kScanDown, 0},
        {kScanEnd, 0}}},
      {{"{Esc}{Enter}{BS}"}, {{0x01, 27}, enter, {0x0E, 8}}},
      {{"{Alt-X}{ctrl-k}"}, {{0x2D, 0}, {0x25, 11}}},
      {{"{x}"}, {key_for_char('{'), key_for_char('x'), key_for_char('}')}},
      {{"{{F1}"}, {key_for_char('{'), {kScanF1, 0}}},
      {{"{LBrace}"}, {key_for_char('{')}},
      {{"\x81"}, {{0, 0x81}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys_of(c.pieces), c.keys) << c.pieces[0];
  }
}

TEST(KeyScript, UnclosedBraceTooLongIsText) {
  // The brace and a to k fill the 12 bytes a name may have; l turns them into plain keys, and l to
  // p follow: 12 + 5 = 17.
  const auto keys = keys_of({"{abcdefghijklmnop"});
  ASSERT_EQ(keys.size(), 17u);
  EXPECT_EQ(keys[0].ascii, '{');
  EXPECT_EQ(keys[16].ascii, 'p');
}

}  // namespace
