/*
 * Types whole sessions into AddFromKeyboard and compares the menu file and the .QUE file it leaves
 * with records built by hand. The keys are queued before the call, which reads them as it goes;
 * keys_left() at 0 then shows that the answers matched the prompts. Where the keys stop midway,
 * KeysRanOut ends the run with the last prompt still on the screen.
 */
#include "sysop/add_from_keyboard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sysop/sysop_test_support.h"

namespace {

class AddFromKeyboardTest : public SysopTest {};

TEST_F(AddFromKeyboardTest, QuizWithPointsWritesTheRecordThenTheQuestionFile) {
  // After the count of 2 come show answers y, points y, timed n and the confirming y. An empty
  // line closes the question lines and another the answers; then follow the letter, the points and
  // a y.
  type(
      "q\nCapitals Of Europe\ncaps\n2\ny\ny\nn\ny\nName the capitals\n"
      "What is the capital\nof France?\n\nParis\nLyon\nNice\n\na\n10\ny\n"
      "Capital of Spain?\n\nMadrid\nSeville\n\na\n5\ny\n"
      "n\n");
  AddFromKeyboard();
  EXPECT_EQ(keys_left(), 0u);
  MenuRecord want = menu("Capitals Of Europe", "CAPS", 'Q', 2);
  want.ShowCorrectAnswers = 'Y';
  want.PointValues = 'Y';
  want.Timed = 'N';
  want.DateAdded = "01/05/93";
  EXPECT_EQ(dir_.read(kMenuFileName), want.to_bytes());
  QuestionFileHeader header;
  header.TagLine = "Name the capitals";
  EXPECT_EQ(
      dir_.read("CAPS.QUE"),
      header.to_bytes() +
          typed_question({"What is the capital", "of France?"}, {"Paris", "Lyon", "Nice"}, 'A', 10)
              .to_bytes() +
          typed_question({"Capital of Spain?"}, {"Madrid", "Seville"}, 'A', 5).to_bytes());
}

TEST_F(AddFromKeyboardTest, PollGetsBlankFlagsAndStarAnswers) {
  // A poll is not asked for the three flags: the y after the count already confirms the entry, and
  // the Enter behind it is an empty tag line.
  type("p\nFavourite Colour\ncolour\n1\ny\n\nWhich colour?\n\nRed\nBlue\n\ny\nn\n");
  AddFromKeyboard();
  EXPECT_EQ(keys_left(), 0u);
  MenuRecord want = menu("Favourite Colour", "COLOUR", 'P', 1);
  want.DateAdded = "01/05/93";
  EXPECT_EQ(dir_.read(kMenuFileName), want.to_bytes());
  EXPECT_EQ(dir_.read("COLOUR.QUE"),
            QuestionFileHeader{}.to_bytes() +
                typed_question({"Which colour?"}, {"Red", "Blue"}, '*', 0).to_bytes());
}

TEST_F(AddFromKeyboardTest, StoppingAtTheFirstQuestionLeavesTheRecordAndTheTagLine) {
  // The n after the correct letter turns the question down. The record keeps its count of 3 while
  // the file is just the 79-byte header, which EditQuestions would report as 0 of 3 questions.
  type("q\nQuiz\nquiz\n3\nn\nn\nn\ny\nTag\nQ?\n\nA1\nA2\n\na\nn\n");
  AddFromKeyboard();
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(menu_records().size(), 1u);
  EXPECT_EQ(menu_records()[0].NumberOfQuestions, 3);
  EXPECT_EQ(dir_.read("QUIZ.QUE").size(), 79u);
}

TEST_F(AddFromKeyboardTest, RefusedAnswersAreToldWithTheBellAndAskedAgain) {
  write_questions("TAKEN.QUE", {});
  // The name quiz1.que breaks two rules, having an extension and 9 characters, and so rings twice;
  // quiz.q has 6 characters and rings once.
  struct Case {
    std::string typed;  // keys after the kind and the menu name
    std::string shown;  // what the screen then shows
    int bells;
  } cases[] = {
      {"quiz1.que\n", "No Extension, Please...\n\n8 Characters Maximum...", 2},
      {"quiz.q\n", "No Extension, Please...", 1},
      {"ABCDEFGHI\n", "8 Characters Maximum...", 1},
      {"taken\n", "That File Already Exists!", 1},
      {"A*\n", "Not A Valid DOS Filename...", 1},
      {"new\n0.5\n", "Enter 1-50 Only, Please...", 1},
      {"new\n51\n", "Enter 1-50 Only, Please...", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type("q\nName\n");
    EXPECT_THROW(AddFromKeyboard(), KeysRanOut);
    // bells() is a running total, so the refusals are counted from here.
    const uint64_t rung = bells();
    type("q\nName\n" + c.typed);
    EXPECT_THROW(AddFromKeyboard(), KeysRanOut);
    EXPECT_TRUE(shows(c.shown + "\n\n")) << screen();
    EXPECT_EQ(bells(), rung + static_cast<uint64_t>(c.bells));
  }
  type("x\n");
  EXPECT_THROW(AddFromKeyboard(), KeysRanOut);
  EXPECT_TRUE(shows("Enter 'P' For Poll - 'Q' For Quiz\n\nIs This A Poll Or Quiz? [P/Q] :"));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
}

TEST_F(AddFromKeyboardTest, FractionalCountIsCutAndALongTagLineLeavesItBlank) {
  type("q\nQuiz\nquiz\n2.7\nn\nn\nn\ny\n" + std::string(80, 'T') + "\n\n");
  EXPECT_THROW(AddFromKeyboard(), KeysRanOut);
  ASSERT_EQ(menu_records().size(), 1u);
  EXPECT_EQ(menu_records()[0].NumberOfQuestions, 2);
  EXPECT_EQ(dir_.read("QUIZ.QUE"), std::string(79, ' '));
}

// An r in place of the confirming y appends no record, so the number stays 1 + 1 = 2, yet the old
// QUIZ.RES is already gone. The title's 34 characters stand centred behind (80 - 34) / 2 = 23
// blanks.
TEST_F(AddFromKeyboardTest, ReEnterStartsOverAtTheKindWithTheSameNumber) {
  write_menu({menu("One", "ONE")});
  dir_.write("QUIZ.RES", "old answers");
  type("q\nQuiz\nquiz\n1\nn\nn\nn\nr\n");
  EXPECT_THROW(AddFromKeyboard(), KeysRanOut);
  EXPECT_EQ(menu_records().size(), 1u);
  EXPECT_FALSE(dir_.exists("QUIZ.RES"));
  EXPECT_FALSE(dir_.exists("QUIZ.QUE"));
  EXPECT_EQ(line(1), std::string(23, ' ') + "Adding A NEW Selection To The Menu");
  EXPECT_EQ(line(3), "Adding Selection #2");
  EXPECT_EQ(line(5), "Is This A Poll Or Quiz? [P/Q] :");
}

TEST_F(AddFromKeyboardTest, EmptyAnswersLeaveWithNothingWritten) {
  for (const std::string keys : {"\n", "q\n\n", "q\nName\n\n"}) {
    SCOPED_TRACE(keys);
    type(keys);
    AddFromKeyboard();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(dir_.read(kMenuFileName), "");
  }
}

// The notice must come before the kind is asked, so that nothing is typed in vain.
TEST_F(AddFromKeyboardTest, AReadOnlyMenuIsToldBeforeAnyQuestion) {
  write_menu({menu("First", "FIRST")});
  ASSERT_EQ(chmod(dir_.host(kMenuFileName).c_str(), 0444), 0);
  type("q\n");
  AddFromKeyboard();
  EXPECT_EQ(line(4), "ZTMENU.DAT Is Read-Only...");
  EXPECT_FALSE(shows("Poll Or Quiz"));
  EXPECT_FALSE(dir_.exists("Q.QUE"));
  EXPECT_EQ(menu_records().size(), 1u);
}

TEST_F(AddFromKeyboardTest, AnyAnswerBeginningWithNStopsAdding) {
  type("p\nPoll\np1\n1\ny\n\nOne?\n\nYes\nNo\n\ny\nno\n");
  AddFromKeyboard();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(menu_records().size(), 1u);
  EXPECT_FALSE(shows("Adding Selection #2"));
}

}  // namespace
