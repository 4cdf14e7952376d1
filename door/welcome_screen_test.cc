/*
 * Checks both forms of the welcome screen: the plain one as exact text, the ANSI one by which
 * lines are filled.
 */
#include "door/welcome_screen.h"

#include <gtest/gtest.h>

#include "door/door_screen_test_support.h"

namespace {

using WelcomeScreen = DoorScreenTest;

TEST_F(WelcomeScreen, TwoCentredLinesWithoutAnsi) {
  door_call.Ansi = false;
  ShowWelcomeScreen();
  EXPECT_EQ(screen(), std::string(8, '\n') + std::string(29, ' ') + "Welcome To Z-T Door\n" +
                          std::string(25, ' ') + "Quizzes/Trivia/Surveys/Polls\n" +
                          std::string(13, '\n'));
}

TEST_F(WelcomeScreen, ThirteenLinePanelWithItsTitleForAnsi) {
  door_call.Ansi = true;
  ShowWelcomeScreen();
  for (int n = 1; n <= 23; ++n) {
    const bool panel = n >= 5 && n <= 17;
    EXPECT_EQ(line(n).empty(), !panel) << n;
  }
  EXPECT_TRUE(shows(" Trivia Quiz & Poll Door ")) << screen();
  // Rows count from 0, so 17 is the eighteenth line.
  EXPECT_EQ(pc_screen().cursor_row(), 17);  // the line after the panel
}

}  // namespace
