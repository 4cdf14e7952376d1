/*
 * Tests the main menu by typing keys ahead and then comparing the emulated screen row by row. When
 * a dialogue asks for more than was typed, KeysRanOut ends it and leaves the screen as it stood at
 * that prompt, which is how the tests look at a menu that is still waiting.
 */
#include "sysop/main_menu.h"

#include <gtest/gtest.h>

#include "sysop/sysop_test_support.h"

namespace {

class MainMenuTest : public SysopTest {};

TEST_F(MainMenuTest, BoxesAreCentredAndThePromptStandsTwoRowsUnder) {
  type("x\n");
  EXPECT_EQ(MainMenuChoice(), "X");
  const std::string across49(49, '\xCD');
  const std::string across45(45, '\xCD');
  // The banner box is 49 + 2 = 51 wide, so (80 - 51) / 2 = 14 blanks stand before it. The menu box
  // is 47 wide and gets 16.
  EXPECT_EQ(line(1), std::string(14, ' ') + "\xC9" + across49 + "\xBB");
  EXPECT_EQ(row(2).substr(14, 51).front(), '\xBA');
  // Counted from 0, the right edge is at 14 + 1 + 49 = 64.
  EXPECT_EQ(row(2)[64], '\xBA');
  EXPECT_NE(row(2).find("Z-T Door"), std::string::npos);
  EXPECT_EQ(line(3), std::string(14, ' ') + "\xC8" + across49 + "\xBC");
  EXPECT_EQ(line(7), std::string(22, ' ') + "Z-T Door - SysOp Utility Menu - v1.8");
  const std::string in(16, ' ');
  EXPECT_EQ(line(8), in + "\xC9" + across45 + "\xBB");
  EXPECT_EQ(line(9), in + "\xBA" + std::string(45, ' ') + "\xBA");
  EXPECT_EQ(line(10), in + "\xBA [A]dd New Polls/Quizzes From Disk/Keyboard  \xBA");
  EXPECT_EQ(line(11), in + "\xBA [D]elete A Poll/Quiz From Menu              \xBA");
  EXPECT_EQ(line(12), in + "\xBA [E]dit/Change A Poll/Quiz On The Menu       \xBA");
  EXPECT_EQ(line(13), in + "\xBA [S]how Menu Of Polls/Quizzes                \xBA");
  EXPECT_EQ(line(14), in + "\xBA [Q]uit/Exit Program                         \xBA");
  EXPECT_EQ(line(15), in + "\xBA" + std::string(45, ' ') + "\xBA");
  EXPECT_EQ(line(16), in + "\xC8" + across45 + "\xBC");
  EXPECT_EQ(line(19), in + "Z-T Door SysOp Utility : x");
}

TEST_F(MainMenuTest, EmptyAnswerIsAskedAgainInPlace) {
  // An empty line and one of blanks are both refused, and neither moves the prompt off row 19.
  type("\n   \n");
  EXPECT_THROW(MainMenuChoice(), KeysRanOut);
  EXPECT_EQ(line(19), std::string(16, ' ') + "Z-T Door SysOp Utility :");
  EXPECT_EQ(line(20), "");
  EXPECT_EQ(pc_screen().cursor_row(), 18);
  EXPECT_EQ(pc_screen().cursor_column(), 41);
}

TEST_F(MainMenuTest, OnlyTheWholeLetterChoosesAndQEndsOnAClearScreen) {
  // x and AB draw the menu again; "Q " is Q once its blank is dropped.
  type("x\nAB\ns\n \nQ \n");
  RunSysop();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(screen(), std::string(25, '\n'));
  EXPECT_EQ(dir_.read(kMenuFileName), "");  // the listing made the empty menu file
  EXPECT_TRUE(dir_.exists(kMenuFileName));
}

TEST_F(MainMenuTest, AddAsksDiskOrKeyboardUntilItIsOneOfThem) {
  type("a\nx\n");
  EXPECT_THROW(RunSysop(), KeysRanOut);
  const std::string twice =
      "Add A New Selection To The Menu\n\nFrom Disk Or From Keyboard? [D/K] : x\n"
      "Add A New Selection To The Menu\n\nFrom Disk Or From Keyboard? [D/K] :\n";
  EXPECT_EQ(screen().substr(0, twice.size()), twice);
  // Here the second Enter answers the disk or keyboard question with nothing, so the main menu
  // must be back on the screen.
  type("a\n\n");
  EXPECT_THROW(RunSysop(), KeysRanOut);
  EXPECT_TRUE(shows("Z-T Door SysOp Utility :"));
  type("a\nk\n");
  EXPECT_THROW(RunSysop(), KeysRanOut);
  EXPECT_TRUE(shows("Adding A NEW Selection To The Menu"));
  type("a\nd\n");
  EXPECT_THROW(RunSysop(), KeysRanOut);
  EXPECT_TRUE(shows("Adding PRE-DEFINED Selections To The Menu"));
}

}  // namespace
