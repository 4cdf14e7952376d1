// ztsysop end to end: a sysop builds a menu at the console, from a question
// file on disk and from the keyboard, and a caller then finds exactly that
// menu in the door and takes every selection on it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "tests/answer_prompt.h"
#include "tests/door_harness.h"

namespace {

// ztsysop at the console, headless, with the whole key script.
DoorRun::Options sysop_at_console(const std::string& keys) {
  DoorRun::Options options;
  options.program = "ztsysop";
  options.args = {};
  options.caller = false;
  options.local_keys = keys;
  return options;
}

QuestionRecord quiz_question(const std::string& text, const std::vector<std::string>& answers,
                             char correct, int points) {
  QuestionRecord q;
  q.QuestionText = join_lines({text});
  set_answers(q, answers);
  q.CorrectAnswer = correct;
  q.PointValue = static_cast<int16_t>(points);
  return q;
}

// A question file as the maker writes it: two questions worth points.
std::string trivia_file() {
  QuestionFileHeader header;
  header.TagLine = "Test your trivia";
  return header.to_bytes() + quiz_question("First question?", {"Yes", "No"}, 'A', 10).to_bytes() +
         quiz_question("Second question?", {"Red", "Green", "Blue"}, 'C', 20).to_bytes();
}

TEST(SysopMenu, BuildsAMenuThatACallerTakesInTheDoor) {
  DoorDir dir;
  dir.write_file("TRIVIA.QUE", trivia_file());
  dir.write_file("TRIVIA.RES", "left from an earlier trivia");
  const std::string keys =
      // From disk: the quiz, its answers shown, timed at 30 seconds.
      "A\nD\ntrivia\nTrivia Night\ny\ny\n30\ny\nn\n"
      // From the keyboard: a poll of one question.
      "a\nk\np\nBest Colour\ncolour\n1\ny\nPick the best\n"
      "Which colour is best?\n\nRed\nBlue\n\ny\nn\n"
      // The listing, then goodbye.
      "s\n \nq\n";
  EXPECT_EQ(DoorRun(dir, sysop_at_console(keys)).wait_exit(), 0);

  MenuRecord trivia;
  trivia.MenuName = "Trivia Night";
  trivia.DiskName = "TRIVIA";
  trivia.Type = 'Q';
  trivia.NumberOfQuestions = 2;
  trivia.ShowCorrectAnswers = 'Y';
  trivia.PointValues = 'Y';
  trivia.Timed = 'Y';
  trivia.SecondsPerQuestion = 30;
  trivia.DateAdded = "01/05/93";
  MenuRecord colour;
  colour.MenuName = "Best Colour";
  colour.DiskName = "COLOUR";
  colour.Type = 'P';
  colour.NumberOfQuestions = 1;
  colour.ShowCorrectAnswers = colour.PointValues = colour.Timed = ' ';
  colour.DateAdded = "01/05/93";
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), trivia.to_bytes() + colour.to_bytes());
  EXPECT_FALSE(dir.exists("TRIVIA.RES"));
  QuestionFileHeader tag;
  tag.TagLine = "Pick the best";
  EXPECT_EQ(
      dir.read_file("COLOUR.QUE"),
      tag.to_bytes() + quiz_question("Which colour is best?", {"Red", "Blue"}, '*', 0).to_bytes());

  // A caller sees that menu and takes both selections.
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  DoorRun door(dir);
  QuizCaller caller(door, dir);
  door.expect("To Continue");
  door.send(" ");
  const std::string menu = door.expect_input("] = Help : ");
  EXPECT_NE(menu.find(" Trivia Night                    "), std::string::npos) << menu;
  EXPECT_NE(menu.find(" Best Colour                     "), std::string::npos) << menu;
  EXPECT_NE(menu.find("Quiz      2      0  01/05/93"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Poll      1      0  01/05/93"), std::string::npos) << menu;
  door.send("1\r");
  door.expect_input("] = Quit : ");
  caller.send("T\r");
  caller.answer(1, "A");
  door.expect("To Continue");
  caller.send(" ");
  caller.answer(2, "B");
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("2\r");
  door.expect_input("] = Quit : ");
  caller.send("T\r");
  caller.answer(1, "B");
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("TRIVIA.RES"), response_bytes(1, "AB", 1, 10));
  EXPECT_EQ(dir.read_file("COLOUR.RES"), response_bytes(1, "B", 0, 0));
}

TEST(SysopMenu, QuitClearsTheScreenAndEndsWithZero) {
  DoorDir dir;
  DoorRun sysop(dir, sysop_at_console("\nx\nQ \n"));
  EXPECT_EQ(sysop.wait_exit(), 0);
  EXPECT_EQ(sysop.screen_text(), std::string(25, '\n'));
}

TEST(SysopMenu, AReadOnlyMenuIsToldBeforeTheDialogueAndNothingIsWritten) {
  DoorDir dir;
  dir.write_file("ZTMENU.DAT", "");
  chmod(dir.file_path("ZTMENU.DAT").c_str(), 0444);
  // After the notice the main menu takes the keys that follow: the "q" that
  // the old dialogue took as a quiz now ends the tool.
  DoorRun::Options options = sysop_at_console("A\nK\nq\nQuiz\nquiz\n1\nn\nn\nn\ny\n");
  options.keep_stderr = true;
  DoorRun sysop(dir, options);
  EXPECT_EQ(sysop.wait_exit(), 0);
  EXPECT_EQ(sysop.error_output(), "");
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), "");
  EXPECT_FALSE(dir.exists("QUIZ.QUE"));
}

TEST(SysopMenu, CtrlCCtrlBreakAndSigintEndItWith130AndNothingHalfTyped) {
  struct Case {
    const char* what;
    std::string keys;
    bool signal;
  } cases[] = {
      {"Ctrl-C in the menu name", "A\nK\nq\nHalf{Ctrl-C}", false},
      {"Ctrl-Break at the file name", "A\nK\nq\nHalf\nhalf{Ctrl-Break}", false},
      {"SIGINT while it waits for the file name", "A\nK\nq\nHalf\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    DoorRun::Options options = sysop_at_console(c.keys);
    options.keep_stderr = true;
    DoorRun sysop(dir, options);
    if (c.signal) {
      // Once the file name is asked for, and the tool waits for its keys.
      for (int i = 0; i < 200 && sysop.screen_text().find("--> ") == std::string::npos; ++i) {
        poll(nullptr, 0, 25);
      }
      sysop.send_signal(SIGINT);
    }
    EXPECT_EQ(sysop.wait_exit(), 130);
    EXPECT_EQ(sysop.error_output(), "");
    EXPECT_EQ(dir.read_file("ZTMENU.DAT"), "");
    EXPECT_FALSE(dir.exists("HALF.QUE"));
  }
}

}  // namespace
