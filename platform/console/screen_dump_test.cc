/*
 * Checks the dump by writing a prepared screen to a file and parsing it back, and checks that
 * incomplete text is refused. The cells are chosen for the format's edges: a control character, a
 * line feed and the last cell of the screen.
 */
#include "platform/console/screen_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/screen/ansi_console.h"
#include "platform/testing/test_dir.h"

namespace {

TEST(ScreenDump, RoundTripThroughAFile) {
  TextScreen screen;
  ScreenWriter writer(screen);
  AnsiConsole console(writer, screen);
  for (char c : std::string("\x1b[1;33mHi\x1b[0m\x0c")) console.write(c);
  // The line feed comes back as a blank, but its attribute must survive.
  writer.put_cell(3, 3, Cell{'\n', 0x4F});
  writer.put_cell(24, 79, Cell{0xF1, 0x07});
  // Counted from 0 here and from 1 in the dump, so 9 and 4 return as 10 and 5.
  writer.set_cursor(9, 4);

  TestDir dir;
  const std::string path = dir.host("screen");
  ASSERT_TRUE(write_screen_dump_file(screen, path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();

  ScreenDump dump;
  ASSERT_TRUE(parse_screen_dump(text.str(), &dump));
  EXPECT_EQ(dump.rows[0].substr(0, 4), "Hi\x0c ");
  EXPECT_EQ(dump.attributes[0][0], 0x0E);
  EXPECT_EQ(dump.attributes[0][2], 0x07);
  EXPECT_EQ(dump.rows[24][79], '\xf1');
  EXPECT_EQ(dump.rows[3][3], ' ');
  EXPECT_EQ(static_cast<uint8_t>(dump.attributes[3][3]), 0x4F);
  EXPECT_EQ(dump.cursor_row, 10);
  EXPECT_EQ(dump.cursor_column, 5);
  EXPECT_TRUE(dump.cursor_shown);
  // The rename leaves no temporary file behind.
  EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
}

TEST(ScreenDump, RejectsPartialText) {
  ScreenDump dump;
  EXPECT_FALSE(parse_screen_dump("", &dump));
  TextScreen screen;
  const std::string whole = format_screen_dump(screen);
  EXPECT_TRUE(parse_screen_dump(whole, &dump));
  // Half the text ends within the seventh attribute line, after all the character rows were read.
  EXPECT_FALSE(parse_screen_dump(whole.substr(0, whole.size() / 2), &dump));
}

}  // namespace
