/*
 * Drives EditMenuEntry with typed keys over a menu of three records and checks the file byte for
 * byte. The edited record is compared together with its neighbours, so a write at the wrong place
 * or of the wrong length shows up. Runs that end in KeysRanOut stop at the prompt for another
 * item, after the record has been written.
 */
#include "sysop/edit_menu_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sysop/sysop_test_support.h"

namespace {

class EditMenuEntryTest : public SysopTest {
 protected:
  // The base set-up runs first, then the menu is written. The quiz gets timing and 25 seconds so
  // that a test can tell kept seconds from cleared ones.
  void SetUp() override {
    SysopTest::SetUp();
    quiz_.Timed = 'Y';
    quiz_.SecondsPerQuestion = 25;
    write_menu({first_, quiz_, poll_});
  }
  MenuRecord first_ = menu("First", "FIRST");
  MenuRecord quiz_ = menu("The Quiz", "QUIZ", 'Q', 3);
  MenuRecord poll_ = menu("The Poll", "POLL", 'P', 2);
};

TEST_F(EditMenuEntryTest, EnterKeepsTheNameAndTimingOffKeepsTheSeconds) {
  // Enter keeps the name and "yes" counts as Y. The points flag is asked three times, as an empty
  // answer and x are neither Y nor N; "no" then switches timing off without asking for seconds.
  type("2\nm\n\nyes\n\nx\nN\nno\nn\n");
  EditMenuEntry();
  EXPECT_EQ(keys_left(), 0u);
  MenuRecord want = quiz_;
  want.ShowCorrectAnswers = 'Y';
  want.PointValues = 'N';
  want.Timed = 'N';
  EXPECT_EQ(dir_.read(kMenuFileName), first_.to_bytes() + want.to_bytes() + poll_.to_bytes());
}

TEST_F(EditMenuEntryTest, NewNameFlagsAndSecondsAreWrittenInPlace) {
  // 2.5 picks selection 2. The name of 31 characters is one too long and is asked again, 61
  // seconds are refused, and 20.5 is stored as 20.
  type("2.5\nM\n" + std::string(31, 'x') + "\nQuiz Night\nn\ny\ny\n61\n20.5\nn\n");
  EditMenuEntry();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shows("30 Characters Maximum..."));
  MenuRecord want = quiz_;
  want.MenuName = "Quiz Night";
  want.ShowCorrectAnswers = 'N';
  want.PointValues = 'Y';
  want.SecondsPerQuestion = 20;
  EXPECT_EQ(dir_.read(kMenuFileName), first_.to_bytes() + want.to_bytes() + poll_.to_bytes());
}

TEST_F(EditMenuEntryTest, PollIsNotAskedToShowAnswersButMayBeTimed) {
  type("3\nm\nVote\ny\ny\n10\n");
  EXPECT_THROW(EditMenuEntry(), KeysRanOut);
  EXPECT_FALSE(shows("Show Correct Answers"));
  EXPECT_TRUE(shows("Enter Poll Name As It Will Appear On The Menu [Enter] = No Change"));
  MenuRecord want = poll_;
  want.MenuName = "Vote";
  want.PointValues = 'Y';
  want.Timed = 'Y';
  want.SecondsPerQuestion = 10;
  EXPECT_EQ(menu_records()[2], want);
  EXPECT_TRUE(shows("\nEdit Another Menu Item? [y/N] :"));
}

TEST_F(EditMenuEntryTest, QuestionsChoiceWalksTheQuestionsAndComesBackToAnotherItem) {
  write_questions("QUIZ.QUE", {question(1), question(2), question(3)});
  const std::string que = dir_.read("QUIZ.QUE");
  const std::string menu_file = dir_.read(kMenuFileName);
  // The x is neither M nor Q and is asked again. The later n and q belong to EditQuestions: no tag
  // line change, then quit at question 1.
  type("2\nx\nq\nn\nq\n");
  EXPECT_THROW(EditMenuEntry(), KeysRanOut);
  EXPECT_TRUE(shows("Question #1 Of 3"));
  EXPECT_TRUE(shows("Edit This Question? [y/N] [Q] = Quit : q\n\nEdit Another Menu Item? [y/N] :"))
      << screen();
  EXPECT_EQ(dir_.read("QUIZ.QUE"), que);
  EXPECT_EQ(dir_.read(kMenuFileName), menu_file);
}

TEST_F(EditMenuEntryTest, RefusedNumberOrEmptyMenuLeaveAtOnce) {
  const std::string before = dir_.read(kMenuFileName);
  for (const std::string keys : {"0\n", "\n", "4\n"}) {
    type(keys);
    EditMenuEntry();
    EXPECT_EQ(keys_left(), 0u);
  }
  EXPECT_EQ(dir_.read(kMenuFileName), before);
  write_menu({});
  // With an empty menu the single blank answers the key prompt, as no number is asked for.
  type(" ");
  EditMenuEntry();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shows("Menu File Is Empty...\n\nPress Any Key To Continue"));
}

TEST_F(EditMenuEntryTest, AReadOnlyMenuRefusesTheSettingsButNotTheQuestions) {
  write_questions("QUIZ.QUE", {question(1), question(2), question(3)});
  const std::string before = dir_.read(kMenuFileName);
  ASSERT_EQ(chmod(dir_.host(kMenuFileName).c_str(), 0444), 0);
  const uint64_t rung = bells();
  type("2\nm\n");
  // Choosing the settings returns straight after the notice, so no answer about another item is
  // queued here.
  EditMenuEntry();
  EXPECT_TRUE(shows("Edit Menu Or Questions? [M/Q] : m\n\nZTMENU.DAT Is Read-Only...")) << screen();
  EXPECT_EQ(bells(), rung + 1);
  EXPECT_FALSE(shows("Name As It Will Appear"));
  // The questions are another file: they can still be edited.
  type("2\nq\nn\nq\nn\n");
  EditMenuEntry();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shows("Edit Another Menu Item?")) << screen();
  EXPECT_EQ(dir_.read(kMenuFileName), before);
}

}  // namespace
