/*
 * Checks the key translation against a table of curses codes with the scan code and character
 * expected for each, then checks that keys without a PC counterpart come back empty.
 */
#include "platform/console/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

TEST(TerminalKeys, CursesKeysToBiosKeys) {
  struct Case {
    int code;
    bool function;
    BiosKey key;
    // clang-format off
  } cases[] = {
      {KEY_F(1), true, {0x3B, 0}},   {KEY_F(10), true, {0x44, 0}},  {KEY_F(34), true, {0x67, 0}},
      {KEY_F(13), true, {0x54, 0}},  {KEY_HOME, true, {0x47, 0}},   {KEY_UP, true, {0x48, 0}},
      {KEY_PPAGE, true, {0x49, 0}},  {KEY_END, true, {0x4F, 0}},    {KEY_DOWN, true, {0x50, 0}},
      {KEY_NPAGE, true, {0x51, 0}},  {KEY_BACKSPACE, true, {0x0E, 8}},
      {KEY_ENTER, true, {0x1C, 13}}, {127, false, {0x0E, 8}},       {'\r', false, {0x1C, 13}},
      {'\n', false, {0x1C, 13}},     {27, false, {0x01, 27}},       {'x', false, {0x2D, 'x'}},
      {0x00B1, false, {0, 0xF1}},    {0x2502, false, {0, 0xB3}},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto key = bios_key_from_curses(c.code, c.function);
    // An assertion, because the next line dereferences the result; a missing key ends the test
    // here, while a wrong one lets the remaining cases run.
    ASSERT_TRUE(key.has_value()) << c.code;
    EXPECT_EQ(*key, c.key) << c.code;
  }
  // Takes the function-key path to its default, while the next check takes the character path.
  EXPECT_FALSE(bios_key_from_curses(KEY_MOUSE, true).has_value());
  EXPECT_FALSE(bios_key_from_curses(0x4E2D, false).has_value());  // no CP437 glyph
}

}  // namespace
