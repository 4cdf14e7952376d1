/*
 * Plays whole attempts through TakeSelection and checks both the screen text and the exact bytes
 * of TEST.RES. Since the call returns only when the attempt ends, keys are queued with type()
 * beforehand, and an on_idle hook acts while the code waits for a key: it can capture the screen,
 * queue more keys, move the clock or end the program. The selection and any earlier responses must
 * be in place before the call, because TakeSelection first looks for the caller's own record and
 * then reads the questions.
 */
#include "door/take_selection.h"

#include <gtest/gtest.h>

#include "comms/output.h"
#include "door/door_screen_test_support.h"
#include "door/selection_test_support.h"
#include "platform/process/run_error.h"

namespace {

class TakeSelectionTest : public DoorScreenTest {
 protected:
  std::string record() const { return dir_.read("TEST.RES"); }
  // The cursor stands right after an answer prompt.
  bool waiting_for_answer() const {
    // The prompt ends in a blank that line() does not return, hence the comparison with "] :". The
    // size is tested first because size() - 3 on a shorter line would wrap around.
    const std::string at = line(pc_screen().cursor_row() + 1);
    return at.size() >= 3 && at.compare(at.size() - 3, 3, "] :") == 0 &&
           at.find("Your Answer [") != std::string::npos;
  }

  // The right answers to the two questions are A and B, worth 10 + 20 = 30 points. The second
  // offers three answers, so C is its last valid letter and a wrong one.
  const QuestionRecord planets_ =
      TestQuestion("Closest to the Sun?", {"Mercury", "Venus", "Earth", "Mars"}, 'A', 10);
  const QuestionRecord rings_ =
      TestQuestion("Famous rings?", {"Jupiter", "Saturn", "Neptune"}, 'B', 20);
};

TEST_F(TakeSelectionTest, QuizRightThenWrongWithTheCorrectAnswerShown) {
  MenuRecord menu = TestSelection('Q', {planets_, rings_});
  std::string after_first;
  type("A");  // right
  // The hook must act once: without the empty() test a later pause would overwrite the captured
  // screen and queue keys again.
  on_idle([&] {
    // Out of keys at the press-any-key after question 1: the judgement is on screen.
    if (after_first.empty() && shows("Press Any Key")) {
      after_first = screen();
      type(" C");  // any key; C is wrong
    }
  });
  TakeSelection(menu);
  EXPECT_NE(after_first.find("That's Right!!!"), std::string::npos) << after_first;
  EXPECT_EQ(after_first.find("You Get"), std::string::npos);
  EXPECT_TRUE(shows("Sorry, That's Wrong...")) << screen();
  EXPECT_TRUE(shows("The Correct Answer Is : B"));
  EXPECT_TRUE(shows("End Of Questions..."));
  // The caller's record is already in the file when the summary is made, and it is the only one,
  // so both figures are 1 of 2.
  EXPECT_TRUE(shows("Correct Answers : 1   Pct :  50.0%   Quiz Avg :  50.0%"));
  EXPECT_FALSE(shows("Points Scored"));
  EXPECT_EQ(record(), TestResponse(7, "AC", 1, 0).to_bytes());
}

TEST_F(TakeSelectionTest, PointValuesAreAnnouncedAddedAndSummed) {
  MenuRecord menu = TestSelection('Q', {planets_, rings_}, 'N', 'Y');
  // Another caller's record makes the averages differ from the caller's own figures: 1 + 2 right
  // of 4 is 75.0%, and (10 + 30) / 2 is 20 points.
  dir_.write("TEST.RES", ResponseBytes({TestResponse(3, "AA", 1, 10)}));
  // The blank answers the pause between the questions; no pause follows the last one.
  type("A B");
  TakeSelection(menu);
  EXPECT_TRUE(shows("For 20 Pts - Your Answer [A-C, ?=Redisplay] : B")) << screen();
  EXPECT_TRUE(shows("That's Right!!!   You Get 20 Points.   Pts So Far : 30"));
  EXPECT_TRUE(shows("Correct Answers : 2   Pct : 100.0%   Quiz Avg :  75.0%"));
  EXPECT_TRUE(shows("Points Scored : 30   Quiz Avg : 20"));
  // A record takes 56 bytes, so this skips caller 3's and compares the appended one.
  EXPECT_EQ(record().substr(56), TestResponse(7, "AB", 2, 30).to_bytes());
}

// The points are a 16-bit total: a sum beyond it is the overflow run-time
// error, never a wrapped number in the record.
TEST_F(TakeSelectionTest, PointsBeyondSixteenBitsAreTheOverflowError) {
  struct Case {
    int16_t first, second;
    int error;  // 0: the record holds first + second
  };
  // 32000 + 767 is 32767, the largest 16-bit value, and one more point fails. The last case goes
  // below the range, to -32769.
  const Case cases[] = {
      {32000, 767, 0},
      {32000, 768, kErrOverflow},
      {32767, 32767, kErrOverflow},
      {-32768, -1, kErrOverflow},
  };
  for (const Case& c : cases) {
    // Emptied for each case, since the record left by the first would have the next attempt
    // refused as already taken.
    dir_.write("TEST.RES", "");
    MenuRecord menu = TestSelection('Q',
                                    {TestQuestion("One?", {"Yes", "No"}, 'A', c.first),
                                     TestQuestion("Two?", {"Yes", "No"}, 'A', c.second)},
                                    'N', 'Y');
    type("A A");
    int error = 0;
    try {
      TakeSelection(menu);
    } catch (const RunError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error) << c.first << " + " << c.second;
    // The error leaves TakeSelection before the record is appended, so the file stays empty even
    // though both questions were answered.
    const std::string expected =
        c.error == 0 ? TestResponse(7, "AA", 2, static_cast<int16_t>(c.first + c.second)).to_bytes()
                     : "";
    EXPECT_EQ(record(), expected) << c.first << " + " << c.second;
  }
}

TEST_F(TakeSelectionTest, PollIsRecordedWithoutJudgementPointsOrSummary) {
  // Point values are switched on here, yet a poll neither announces nor stores them.
  MenuRecord menu = TestSelection('P', {planets_, rings_}, ' ', 'Y');
  type("B C");
  TakeSelection(menu);
  EXPECT_TRUE(shows("Your Answer [A-C, ?=Redisplay] : C")) << screen();
  EXPECT_FALSE(shows("Pts - "));
  EXPECT_FALSE(shows("Wrong"));
  EXPECT_FALSE(shows("Quiz Avg"));
  EXPECT_EQ(record(), TestResponse(7, "BC", 0, 0).to_bytes());
}

TEST_F(TakeSelectionTest, InvalidKeysAreEchoedAndTheQuestionIsAskedAgain) {
  MenuRecord menu = TestSelection('Q', {planets_});
  // 1 is no letter and E lies past D, the last of four answers (64 + 4). Both repeat only the
  // prompt, and neither gets into the stored answers.
  type("1EA");
  TakeSelection(menu);
  EXPECT_TRUE(shows("Your Answer [A-D, ?=Redisplay] : 1\n")) << screen();
  EXPECT_TRUE(shows("Your Answer [A-D, ?=Redisplay] : E\n"));
  EXPECT_TRUE(shows("Your Answer [A-D, ?=Redisplay] : A\n"));
  EXPECT_EQ(record(), TestResponse(7, "A", 1, 0).to_bytes());
}

TEST_F(TakeSelectionTest, TimedQuestionRunsOutOnTheClockOfItsFirstDrawing) {
  MenuRecord menu = TestSelection('Q', {planets_}, 'Y', 'N', 'Y', 5);
  const int32_t start = door_clock();
  bool redrawn = false;
  on_idle([&] {
    if (!waiting_for_answer()) return;  // other polls while the question is drawn
    if (!redrawn) {
      // Three seconds into the question the caller asks for it again.
      clock_.advance(3);
      type("?");
      redrawn = true;
    } else {
      // The clock now stands at 4, and 4 + 1 is no longer below 5, so the wait ends. Had the
      // redraw restarted the time, it would have ended at 7.
      clock_.advance(1);
    }
  });
  TakeSelection(menu);
  EXPECT_TRUE(shows("You Have 5 Seconds...")) << screen();
  EXPECT_TRUE(shows("Time Is Up!!!"));
  EXPECT_FALSE(shows("Wrong"));
  // The window closed 4 seconds after the question was read, not after the redraw.
  EXPECT_EQ(door_clock() - start, 4);
  EXPECT_EQ(record(), TestResponse(7, "#", 0, 0).to_bytes());
}

TEST_F(TakeSelectionTest, OneSecondGivesASinglePoll) {
  // With a limit of 1 the test 0 + 1 < 1 fails at once, but the key is read before the time is
  // checked, so the caller still gets one poll.
  MenuRecord menu = TestSelection('P', {planets_}, ' ', ' ', 'Y', 1);
  int polls = 0;
  on_idle([&] {
    if (waiting_for_answer()) ++polls;
  });
  TakeSelection(menu);
  EXPECT_TRUE(shows("Time Is Up!!!"));
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(record(), TestResponse(7, "#", 0, 0).to_bytes());
}

TEST_F(TakeSelectionTest, AnAttemptBrokenOffLeavesNoRecord) {
  MenuRecord menu = TestSelection('Q', {planets_, rings_});
  // These keys answer question 1 and its pause, so the hook first runs at question 2.
  type("A ");
  // The line drops while the caller thinks about question 2.
  on_idle([] { end_program(0); });
  EXPECT_EQ(exit_code_of([&] { TakeSelection(menu); }), 0);
  // The record is written only after the last question, so not even an empty file is made.
  EXPECT_FALSE(dir_.exists("TEST.RES"));
}

TEST_F(TakeSelectionTest, RefusedWhenTakenOrWhenQuestionsAreMissing) {
  MenuRecord menu = TestSelection('Q', {planets_, rings_});
  const std::string taken = ResponseBytes({TestResponse(7, "AB", 1, 0)});
  dir_.write("TEST.RES", taken);
  TakeSelection(menu);
  EXPECT_TRUE(shows("You've Already Taken That Selection!"));
  EXPECT_EQ(record(), taken);

  // The menu promises three questions; the file holds two.
  dir_.write("TEST.RES", "");
  // The response file was emptied first; otherwise the refusal for a selection already taken would
  // come before the questions are counted.
  menu.NumberOfQuestions = 3;
  TakeSelection(menu);
  EXPECT_TRUE(shows("Sorry, That Selection Is Not Available Right Now..."));
  EXPECT_FALSE(shows("Question #"));
  EXPECT_EQ(record(), "");

  dos_delete("TEST.QUE");
  menu.NumberOfQuestions = 1;
  TakeSelection(menu);
  EXPECT_EQ(record(), "");
  // Looking for the questions must not create the missing file.
  EXPECT_FALSE(dir_.exists("TEST.QUE"));
}

// A question that offers no answer letter could never be answered: the
// caller would wait at it until the time limit. Timed, it simply runs out.
TEST_F(TakeSelectionTest, AQuestionThatOffersNoAnswerIsRefusedUnlessTimed) {
  // With a count of 0 the last letter would be 64 + 0, which is below A, so no key could be
  // accepted.
  for (int16_t count : std::initializer_list<int16_t>{0, -1}) {
    SCOPED_TRACE(count);
    // Clears the notice of the previous round, which would otherwise satisfy the check below.
    clear_screen();
    QuestionRecord broken = rings_;
    broken.AnswerCount = count;
    // The sound question comes first, to show that the refusal falls before anything is asked.
    MenuRecord menu = TestSelection('Q', {planets_, broken});
    dir_.write("TEST.RES", "");
    TakeSelection(menu);
    EXPECT_TRUE(shows("Sorry, That Selection Is Not Available Right Now..."));
    EXPECT_FALSE(shows("Question #"));
    EXPECT_EQ(record(), "");

    menu = TestSelection('Q', {broken}, 'Y', 'N', 'Y', 1);
    TakeSelection(menu);
    EXPECT_TRUE(shows("Time Is Up!!!")) << screen();
    EXPECT_EQ(record(), ResponseBytes({TestResponse(7, "#")}));
    dos_delete("TEST.RES");
  }
}

}  // namespace
