/*
 * Queues keys with type(), runs an entry, then compares the returned text with what the screen
 * shows. One type() call can feed several entries, each ending at its own "\n".
 */
#include "local/line_editor.h"

#include "local/console_text.h"
#include "local/local_test_support.h"

namespace {

class LineEditor : public LocalConsoleTest {};

TEST_F(LineEditor, EchoesInTheColourAndEndsTheLineAtEnter) {
  locate(4, 5);
  print("--> ");
  color(15);
  type("  Two  words  \n");
  EXPECT_EQ(line_entry(255), "  Two  words  ");
  EXPECT_EQ(line(4), "    -->   Two  words");
  // The prompt fills columns 5 to 8 and two typed blanks follow, so column 11 holds the "T".
  EXPECT_EQ(attr(4, 11), 0x0F);
  EXPECT_EQ(pc_screen().cursor_row(), 4);  // the next row, counted from 0
  EXPECT_EQ(pc_screen().cursor_column(), 0);
}

TEST_F(LineEditor, BackspaceAndDeleteTakeBackTheLastCharacter) {
  type(
      "abc\b\x7f"
      "d{F1}\x1b\n\b\b\n");
  // Two take-backs leave "a", then "d" is added; F1 and Escape change nothing.
  EXPECT_EQ(line_entry(255), "ad");
  EXPECT_EQ(line(1), "ad");
  // Backspace at the start of an entry leaves the prompt alone.
  print(">");
  EXPECT_EQ(line_entry(255), "");
  EXPECT_EQ(line(2), ">");
}

TEST_F(LineEditor, StopsAtTheLastColumnAndAtTheLimit) {
  locate(1, 75);
  type("123456789\n");
  // Columns 75 to 80 have room for six characters; "789" is dropped.
  EXPECT_EQ(line_entry(255), "123456");
  EXPECT_EQ(row(1).substr(74), "123456");
  EXPECT_EQ(line(2), "");  // Enter after column 80 ends that same screen line
  EXPECT_EQ(pc_screen().cursor_row(), 1);

  type("abcdef\bXY\n");
  // "abcd" reaches the limit and "ef" is dropped; the backspace removes "d", "X" fills its place
  // and "Y" is refused.
  EXPECT_EQ(line_entry(4), "abcX");
}

TEST_F(LineEditor, WordEntryDropsTheBlanksAroundIt) {
  type("   a, \"b\"   \n      \n");
  EXPECT_EQ(word_entry(255), "a, \"b\"");
  EXPECT_EQ(word_entry(255), "");
}

TEST_F(LineEditor, KeysRunningOutEndTheTest) {
  type("abc");
  // No Enter was queued, so the entry asks for a fourth key and the exception ends its loop.
  EXPECT_THROW(line_entry(255), KeysRanOut);
}

}  // namespace
