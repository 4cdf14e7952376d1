// Taking a quiz or poll end to end: a caller on the line answers, the door
// judges, and the response file holds exactly one record afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/answer_prompt.h"
#include "tests/door_harness.h"

namespace {

// Plays a caller through a whole attempt and checks it twice: the exact text and colours on the
// line, and the bytes of the response file. AtSelection prepares the directory and brings the door
// to the selection screen; the test then sends T, answers question by question through the
// QuizCaller, and calls leave before it reads the file. The hang-up test ends the door another way
// and expects no file.
const std::string kEsc = "\x1b";

// Builds the answer prompt as the caller receives it. The last letter follows the number of
// answers, D for 4 and N for 14; with points given, the text starts with what the question is
// worth.
std::string prompt(char last, const std::string& points = "") {
  std::string text;
  if (!points.empty()) {
    text += kEsc + "[0;1;32mFor " + kEsc + "[0;1;37m" + points + kEsc + "[0;1;32m Pts - ";
  }
  return text + kEsc + "[0;1;33mYour Answer [" + kEsc + "[0;1;31mA" + kEsc + "[0;1;33m-" + kEsc +
         "[0;1;31m" + last + kEsc + "[0;1;33m, " + kEsc + "[0;1;31m?=Redisplay" + kEsc +
         "[0;1;33m] : ";
}

// The door directory of one caller, JOHN SMITH (caller number 1), at the
// selection screen of selection 1.
struct AtSelection {
  DoorDir dir;
  std::unique_ptr<DoorRun> door;
  std::unique_ptr<QuizCaller> caller;

  // Records passed in stand for earlier attempts. They must not include caller 1 if the test is to
  // take the quiz, since a selection already taken no longer offers T.
  explicit AtSelection(const Selection& selection, const std::string& responses = "") {
    dir.write_config("PCB");
    write_door_sys(dir, DoorSys{});
    write_menu(dir, {selection});
    if (!responses.empty()) dir.write_file(selection.disk + ".RES", responses);
    // The door starts on a directory that is already complete; configuration, menu and earlier
    // responses are written above.
    door = std::make_unique<DoorRun>(dir);
    door->expect("To Continue");
    door->send(" ");
    door->expect_input("] = Help : ");
    door->send("1\r");
    door->expect_input("] = Quit : ");
    caller = std::make_unique<QuizCaller>(*door, dir);
  }
  // Everything the caller has received so far.
  const std::string& line() const { return door->received(); }
  // Call it when the next stop is the selection screen: Enter goes back to the menu and Q ends the
  // door. Waiting for the exit means the response file and the received text are final when the
  // test looks at them.
  void leave() {
    door->expect_input("] = Quit : ");
    door->send("\r");
    door->expect_input("] = Help : ");
    door->send("Q\r");
    EXPECT_EQ(door->wait_exit(), 0);
  }
};

TEST(Taking, QuizRightThenWrongWithTheCorrectAnswerAndTheSummary) {
  Selection quiz;  // two questions, answers A to D, A correct, correct answers shown
  AtSelection at(quiz);
  at.caller->send("T\r");
  at.caller->answer(1, "A");
  // The door pauses between questions, so a key is needed here; after the last question it goes
  // straight on to the summary.
  at.door->expect("To Continue");
  at.caller->send(" ");
  at.caller->answer(2, "B");
  at.leave();
  const std::string line = at.line();
  EXPECT_NE(line.find(kEsc + "[2J" + kEsc + "[H" + kEsc + "[0;36mQuestion #" + kEsc + "[0;1;33m1" +
                      kEsc + "[0;36m Of " + kEsc + "[0;1;33m2" + kEsc + "[0;1;31m  Name: " + kEsc +
                      "[0;1;36mTest Quiz" + kEsc + "[0;1;31m  Type: " + kEsc +
                      "[0;1;36mQuiz\r\n\r\n" + kEsc + "[0;34m" + std::string(79, '-') + "\r\n" +
                      kEsc + "[0;1;37mQuestion 1?\r\n\r\n" + kEsc + "[0;1;31mA" + kEsc +
                      "[0;1;33m>" + kEsc + "[0;1;36m Answer A\r\n"),
            std::string::npos)
      << line;
  EXPECT_NE(
      line.find("\r\n\r\n" + prompt('D') + kEsc + "[0;1;37mA\r\n" + kEsc +
                "[0;1;37m\r\nThat's Right!!!\r\n\r\n" + kEsc + "[0;37m" + kEsc + "[1;33;40mPress "),
      std::string::npos);
  // With no earlier records, the quiz average equals the caller's own 1 of 2, so the attempt just
  // finished is already counted in it.
  EXPECT_NE(
      line.find(prompt('D') + kEsc + "[0;1;37mB\r\n" + kEsc +
                "[0;1;37m\r\nSorry, That's Wrong...\r\n\r\n" + kEsc +
                "[0;1;36mThe Correct Answer Is : " + kEsc + "[0;1;5;31mA\r\n\r\n" + kEsc +
                "[0;37m" + kEsc + "[0;1;35mEnd Of Questions...\r\n\r\n" + kEsc +
                "[0;37mCorrect Answers : " + kEsc + "[0;1;33m1" + kEsc + "[0;37m   Pct : " + kEsc +
                "[0;1;33m 50.0%   " + kEsc + "[0;37mQuiz Avg : " + kEsc + "[0;1;33m 50.0%\r\n"),
      std::string::npos);
  // Taken: the selection screen now offers the scores and results only.
  const std::string after = line.substr(line.find("End Of Questions..."));
  // The search starts after the last question because the selection screen shown before the
  // attempt did offer to take the quiz.
  EXPECT_NE(after.find("]cores Or ["), std::string::npos);
  EXPECT_EQ(after.find("]ake Quiz"), std::string::npos);
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"), response_bytes(1, "AB", 1, 0));
}

// The window is 10 seconds from the first drawing at 12:00:00, and the door closes it at 12:00:09.
// Had the redraw at 12:00:08 restarted the count, one second would have passed by then and the
// question would still be open.
TEST(Taking, TimeRunsOutOnTheClockOfTheFirstDrawing) {
  Selection quiz;
  quiz.questions = 1;
  quiz.timed = 'Y';
  quiz.seconds = 10;
  AtSelection at(quiz);
  at.caller->send("T\r");
  at.caller->answer(1, "");
  // Eight seconds pass; the caller asks for the question again.
  at.door->set_clock("1993-01-05 12:00:08");
  at.caller->send("?");
  at.caller->answer(1, "");
  // The ninth second closes the window: the redraw did not restart the clock.
  at.door->set_clock("1993-01-05 12:00:09");
  at.door->expect("End Of Questions...");
  at.leave();
  const std::string line = at.line();
  EXPECT_NE(line.find(kEsc + "[0;1;35mYou Have " + kEsc + "[0;1;37m10" + kEsc +
                      "[0;1;35m Seconds...\r\n" + prompt('D') + kEsc + "[0;1;37m?\r\n" + kEsc +
                      "[2J" + kEsc + "[H"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(prompt('D') + kEsc + "[0;1;35mTime Is Up!!!\r\n" + kEsc + "[0;1;37m\r\n" +
                      kEsc + "[0;37m" + kEsc + "[0;1;35mEnd Of Questions..."),
            std::string::npos);
  // Running out of time is not judged as a wrong answer. The record still gets a character for the
  // question, # in place of a letter, and nothing is added to the number right.
  EXPECT_EQ(line.find("Wrong"), std::string::npos);
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"), response_bytes(1, "#", 0, 0));
}

TEST(Taking, WrongKeysAreEchoedAndRefused) {
  Selection quiz;
  quiz.questions = 1;
  AtSelection at(quiz);
  at.caller->send("T\r");
  at.caller->answer(1, "1");
  at.caller->answer(1, "c", 2);  // lower case arrives upper-cased
  at.leave();
  // A refused key brings the prompt again directly beneath, without clearing the screen and
  // redrawing the question as ? does.
  EXPECT_NE(at.line().find(prompt('D') + kEsc + "[0;1;37m1\r\n" + prompt('D') + kEsc +
                           "[0;1;37mC\r\n" + kEsc + "[0;1;37m\r\nSorry, That's Wrong..."),
            std::string::npos)
      << at.line();
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"), response_bytes(1, "C", 0, 0));
}

TEST(Taking, PollWithPointValuesHasNoPointsJudgementOrSummary) {
  Selection poll;
  poll.type = 'P';
  poll.questions = 1;
  poll.point_values = 'Y';
  AtSelection at(poll);
  at.caller->send("T\r");
  at.caller->answer(1, "B");
  at.leave();
  // The blank line directly before the prompt shows that no points text precedes it, although the
  // poll has point values switched on.
  EXPECT_NE(at.line().find("\r\n\r\n" + prompt('D') + kEsc + "[0;1;37mB\r\n\r\n" + kEsc + "[0;37m" +
                           kEsc + "[0;1;35mEnd Of Questions...\r\n\r\n"),
            std::string::npos)
      << at.line();
  EXPECT_EQ(at.line().find("Quiz Avg"), std::string::npos);
  // The record keeps the answer, but number right and points stay 0 for a poll.
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"), response_bytes(1, "B", 0, 0));
}

TEST(Taking, QuizWithPointValues) {
  Selection quiz;  // 10 points a question
  quiz.point_values = 'Y';
  // Caller 5 has 1 right and 10 points, the new attempt 2 right and 20 points. The averages are
  // therefore 3 of 4, 75.0%, and 30 / 2 = 15 points.
  AtSelection at(quiz, response_bytes(5, "AB", 1, 10));
  at.caller->send("T\r");
  at.caller->answer(1, "A");
  at.door->expect("To Continue");
  at.caller->send(" ");
  at.caller->answer(2, "A");
  at.leave();
  const std::string line = at.line();
  EXPECT_NE(
      line.find(prompt('D', "10") + kEsc + "[0;1;37mA\r\n" + kEsc + "[0;1;37m\r\nThat's Right!!!" +
                kEsc + "[0;37m   You Get " + kEsc + "[0;1;33m10" + kEsc +
                "[0;37m Points.   Pts So Far : " + kEsc + "[0;1;33m10\r\n"),
      std::string::npos)
      << line;
  EXPECT_NE(line.find("Pts So Far : " + kEsc + "[0;1;33m20\r\n"), std::string::npos);
  EXPECT_NE(line.find(kEsc + "[0;37mQuiz Avg : " + kEsc + "[0;1;33m 75.0%\r\n" + kEsc +
                      "[0;37mPoints Scored : " + kEsc + "[0;1;33m20   " + kEsc +
                      "[0;37mQuiz Avg : " + kEsc + "[0;1;33m15\r\n"),
            std::string::npos);
  // The new record is appended; the earlier one stays in front, unchanged.
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"),
            response_bytes(5, "AB", 1, 10) + response_bytes(1, "AA", 2, 20));
}

// Header, blank, rule, question and blank fill rows 1 to 5, so answer A is on row 6 and M, the
// thirteenth, on row 18. N then needs a cursor move to column 40, and the prompt another to get
// below both columns.
TEST(Taking, FourteenAnswersStandInTwoColumns) {
  Selection quiz;
  quiz.questions = 1;
  quiz.answers = 14;
  AtSelection at(quiz);
  at.caller->send("T\r");
  at.caller->answer(1, "N");
  at.leave();
  // Answer 14 goes to row 1 + 14 - 9, beside answer 1; the prompt to row 22.
  EXPECT_NE(
      at.line().find("Answer M\r\n" + kEsc + "[6;40H" + kEsc + "[0;1;31mN" + kEsc + "[0;1;33m>" +
                     kEsc + "[0;1;36m Answer N\r\n" + kEsc + "[22;1H" + prompt('N')),
      std::string::npos)
      << at.line();
  EXPECT_EQ(at.dir.read_file("TESTQ.RES"), response_bytes(1, "N", 0, 0));
}

// Question 1 is answered and right, yet no file may appear: an attempt is recorded when it is
// finished, not answer by answer.
TEST(Taking, ACallerWhoHangsUpMidwayLeavesNoRecord) {
  Selection quiz;
  AtSelection at(quiz);
  at.caller->send("T\r");
  at.caller->answer(1, "A");
  at.door->expect("To Continue");
  at.caller->send(" ");
  at.caller->answer(2, "");
  // The caller hangs up at question 2: the door ends, and nothing is written.
  at.door->hang_up();
  EXPECT_EQ(at.door->wait_exit(), 0);
  EXPECT_FALSE(at.dir.exists("TESTQ.RES"));
}

}  // namespace
