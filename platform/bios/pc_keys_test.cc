/*
 * Checks key names in mixed case, and single character codes, against the scan and character code
 * expected for each.
 */
#include "platform/bios/pc_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(PcKeys, Names) {
  struct Case {
    const char* name;
    BiosKey key;
    // clang-format off
  } cases[] = {
      {"F1", {0x3B, 0}},       {"f10", {0x44, 0}},      {"Ctrl-F10", {0x67, 0}},
      {"Shift-F1", {0x54, 0}}, {"Alt-F2", {0x69, 0}},   {"F12", {0x86, 0}},
      {"PgUp", {0x49, 0}},     {"Del", {0x53, 0}},      {"Alt-A", {0x1E, 0}},
      {"alt-z", {0x2C, 0}},    {"Ctrl-C", {0x2E, 3}},   {"Tab", {0x0F, 9}},
      {"Ctrl-Break", {0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_TRUE(key_by_name(c.name).has_value()) << c.name;
    EXPECT_EQ(*key_by_name(c.name), c.key) << c.name;
  }
  // Near misses: "F0" and "F01" fail the digit rules, "Alt-1" has no letter, "Ctrl-" has nothing
  // after its prefix, and the long digit runs are refused by length before a number is built from
  // them.
  for (const char* bad :
       {"F0", "F11x", "Alt-1", "", "Ctrl-", "F01", "F6110112125", "Ctrl-F99999999999"}) {
    EXPECT_FALSE(key_by_name(bad).has_value()) << bad;
  }
}

TEST(PcKeys, CharacterKeys) {
  EXPECT_EQ(key_for_char('q'), (BiosKey{0x10, 'q'}));
  EXPECT_EQ(key_for_char('Q'), (BiosKey{0x10, 'Q'}));
  EXPECT_EQ(key_for_char('1'), (BiosKey{0x02, '1'}));
  EXPECT_EQ(key_for_char(13), (BiosKey{0x1C, 13}));
  EXPECT_EQ(key_for_char(8), (BiosKey{0x0E, 8}));
  // Code 11 is Ctrl-K and carries K's scan; 0xE1 belongs to none of the handled groups and gets
  // scan 0.
  EXPECT_EQ(key_for_char(11), (BiosKey{0x25, 11}));
  EXPECT_EQ(key_for_char(0xE1), (BiosKey{0, 0xE1}));
}

}  // namespace
