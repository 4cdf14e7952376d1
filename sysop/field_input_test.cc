/*
 * Feeds typed lines to both readers and checks the value returned and what the screen shows.
 */
#include "sysop/field_input.h"

#include <gtest/gtest.h>

#include "local/console_text.h"
#include "sysop/sysop_test_support.h"

namespace {

class FieldInputTest : public SysopTest {};

TEST_F(FieldInputTest, FieldDropsBlanksAndRefusesACommaOutsideQuotes) {
  struct Case {
    std::string typed;
    std::string value;
    int redo;
  } cases[] = {
      {"  trivia  \n", "trivia", 0}, {"a b\n", "a b", 0},         {"a,b\nc\n", "c", 1},
      {",\n\"x\",y\n \n", "", 2},    {"\"a,b\"\n", "\"a,b\"", 0}, {"ab\b\bxy\n", "xy", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh screen keeps the refusals of earlier cases out of the count.
    reset_pc_screen();
    type(c.typed);
    EXPECT_EQ(field_input("Answer : "), c.value);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(times_shown("Redo from start"), c.redo);
  }
  type("yes\n");
  EXPECT_EQ(field_input_upper(""), "YES");
}

TEST_F(FieldInputTest, LineIsTakenAsTypedAfterItsPrompt) {
  type("  Hello, World  \n");
  EXPECT_EQ(line_input("--> "), "  Hello, World  ");
  // The screen line is compared without its trailing blanks, though the value keeps them. The
  // cursor counts from 0, so row 1 is the line below.
  EXPECT_EQ(line(1), "-->   Hello, World");
  EXPECT_EQ(pc_screen().cursor_row(), 1);
  EXPECT_EQ(pc_screen().cursor_column(), 0);
}

}  // namespace
