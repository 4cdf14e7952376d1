/*
 * Runs EditQuestions on a small question file and compares its bytes afterwards. The file is a
 * 79-byte tag line followed by records of 1780 bytes, so question n begins at 79 + (n - 1) * 1780,
 * and the tests cut out or patch records by that sum. Several tests type the same keys twice:
 * first without the last answer, to look at the screen when KeysRanOut stops the run, then in
 * full, to check what is written.
 */
#include "sysop/edit_questions.h"

#include <gtest/gtest.h>

#include "sysop/sysop_state.h"
#include "sysop/sysop_test_support.h"

namespace {

class EditQuestionsTest : public SysopTest {
 protected:
  // Sets CurrentMenu directly, as EditMenuEntry does before its call. The stored letters differ,
  // and question 3 has five answers, so that E is valid until its answers are replaced.
  void SetUp() override {
    SysopTest::SetUp();
    CurrentMenu = menu("The Quiz", "QUIZ", 'Q', 3);
    write_questions("QUIZ.QUE", {question(1), question(2, 'C'), question(3, 'E', 0, 5)});
    before_ = dir_.read("QUIZ.QUE");
  }
  std::string before_;
};

TEST_F(EditQuestionsTest, WalksEveryQuestionAndWritesNothingUnasked) {
  // The n is for the tag line and the two Enters pass questions 1 and 2. The screen is cleared for
  // each question, so question 3 stands at the top when the keys run out.
  type("n\n\n\n");
  EXPECT_THROW(EditQuestions(), KeysRanOut);
  const std::string shown =
      "The tag line\n\nQuestion #3 Of 3\n\nQuestion 3?\nA> Answer 1\nB> Answer 2\n"
      "C> Answer 3\nD> Answer 4\nE> Answer 5\n\nCorrect Answer : E\n\n"
      "Edit This Question? [y/N] [Q] = Quit :\n";
  EXPECT_EQ(screen().substr(0, shown.size()), shown);
  type("n\n\n\n\n");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before_);
}

TEST_F(EditQuestionsTest, TagLineIsWrittenAtOnceOnlyWhenItFits) {
  struct Case {
    std::string keys;
    std::string tag;
  } cases[] = {
      {"n\nq\n", "The tag line"},
      {"y\n" + std::string(80, 'x') + "\nq\n", "The tag line"},
      {"Y\n" + std::string(79, 'y') + "\nq\n", std::string(79, 'y')},
  };
  // The cases share one file: the first two must leave the tag line alone for the second to find
  // it unchanged. Quitting with q does not take back the tag of 79 characters.
  for (const Case& c : cases) {
    type(c.keys);
    EditQuestions();
    EXPECT_EQ(keys_left(), 0u);
    QuestionFileHeader header;
    header.TagLine = c.tag;
    EXPECT_EQ(dir_.read("QUIZ.QUE"), header.to_bytes() + before_.substr(79));
  }
}

TEST_F(EditQuestionsTest, SavedCorrectLetterRewritesOnlyItsOwnRecord) {
  type("n\n\ny\nn\nn\nb\ny\n\n");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  std::string want = before_;
  // Question 2 begins at 79 + 1780 = 1859, and its correct letter lies 1777 bytes into the record.
  want[1859 + 1777] = 'B';
  EXPECT_EQ(dir_.read("QUIZ.QUE"), want);
}

TEST_F(EditQuestionsTest, NewAnswersRefuseAStoredLetterTheyNoLongerHave) {
  // After Z and the closing empty line, Enter offers the stored E, which three answers no longer
  // reach. A typed e is refused as well, and c is taken.
  type("n\n\n\ny\nn\ny\nX\nY\nZ\n\n\ne\nc\n");
  EXPECT_THROW(EditQuestions(), KeysRanOut);
  EXPECT_TRUE(
      shows("Question #3 Of 3\n\nQuestion 3?\nA> X\nB> Y\nC> Z\nCorrect Answer : C\n\n"
            "Save Changes? [y/N] :"))
      << screen();
  type("n\n\n\ny\nn\ny\nX\nY\nZ\n\n\ne\nc\ny\n");
  EditQuestions();
  QuestionRecord want = question(3, 'C');
  set_answers(want, {"X", "Y", "Z"});
  EXPECT_EQ(dir_.read("QUIZ.QUE").substr(79 + 2 * 1780), want.to_bytes());
}

TEST_F(EditQuestionsTest, NoPointsCannotStayOnceTheSelectionAwardsThem) {
  CurrentMenu.PointValues = 'Y';
  // The Enter after the letter prompt's Enter offers the stored 0 points and is refused, like 0
  // and 101; 7.9 is cut to 7. The review shows two blanks before the 7, the second in the place of
  // a sign.
  type("n\ny\ny\nNew line\n\nn\n\n\n0\n101\n7.9\n");
  EXPECT_THROW(EditQuestions(), KeysRanOut);
  EXPECT_TRUE(
      shows("Question #1 Of 3\n\nNew line\nA> Answer 1\nB> Answer 2\nC> Answer 3\n"
            "Correct Answer : A\nPoint Value :  7\n\nSave Changes? [y/N] :"))
      << screen();
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before_);
  type("n\ny\ny\nNew line\n\nn\n\n\n0\n101\n7.9\ny\nq\n");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  QuestionRecord want = question(1, 'A', 7);
  want.QuestionText = join_lines({"New line"});
  EXPECT_EQ(dir_.read("QUIZ.QUE").substr(79, 1780), want.to_bytes());
}

TEST_F(EditQuestionsTest, PollShowsAndAsksNoLetter) {
  CurrentMenu = menu("The Poll", "POLL", 'P', 1);
  write_questions("POLL.QUE", {question(1, '*')});
  type("n\n");
  EXPECT_THROW(EditQuestions(), KeysRanOut);
  EXPECT_FALSE(shows("Correct Answer"));
  EXPECT_FALSE(shows("Point Value"));
  // After the new answers the next key already belongs to the save prompt, as neither a letter nor
  // points are asked for.
  type("n\ny\nn\ny\nYes\nNo\n\ny\n");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  QuestionRecord want = question(1, '*');
  set_answers(want, {"Yes", "No"});
  EXPECT_EQ(dir_.read("POLL.QUE").substr(79), want.to_bytes());
}

TEST_F(EditQuestionsTest, QuitAtTheFirstQuestionKeepsTheFile) {
  type("n\nq\n");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before_);
}

TEST_F(EditQuestionsTest, FileShortOfItsQuestionsStopsWithANotice) {
  write_questions("QUIZ.QUE", {question(1)});
  // The 1000 extra bytes are less than a record of 1780, so they must not be taken for a second
  // question.
  dir_.write("QUIZ.QUE", dir_.read("QUIZ.QUE") + std::string(1000, ' '));
  type("n\n\n ");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(
      shows("Question File QUIZ.QUE Holds Only 1 Of 3 Questions...\n\n"
            "Press Any Key To Continue"))
      << screen();
}

TEST_F(EditQuestionsTest, MissingFileIsToldAndNotMade) {
  CurrentMenu = menu("Gone", "GONE");
  type(" ");
  EditQuestions();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shows("Question File GONE.QUE Not Found...\n\nPress Any Key To Continue"));
  EXPECT_FALSE(dir_.exists("GONE.QUE"));
}

TEST_F(EditQuestionsTest, ADamagedAnswerCountTakesEnterAndTheLettersTheRecordHolds) {
  // Question 1's three answers with a count of 0, -1 or 27 beside them.
  for (int count : {0, -1, 27}) {
    SCOPED_TRACE(count);
    QuestionRecord odd = question(1, 'B');
    odd.AnswerCount = static_cast<int16_t>(count);
    write_questions("QUIZ.QUE", {odd, question(2), question(3)});
    const std::string written = dir_.read("QUIZ.QUE");
    // Enter keeps the B and the save writes the record back as it was, odd count included. In the
    // second run d is refused and c taken, as the record holds three answers.
    type("n\ny\nn\nn\n\ny\nq\n");
    EditQuestions();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(dir_.read("QUIZ.QUE"), written);
    type("n\ny\nn\nn\nd\nc\ny\nq\n");
    EditQuestions();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(dir_.read("QUIZ.QUE")[79 + QuestionRecord::kCorrectAnswerAt], 'C');
  }
}

TEST_F(EditQuestionsTest, TheAnswersHeadingIsTheEditorsOwnOnOneLine) {
  type("n\ny\nn\ny\n");
  EXPECT_THROW(EditQuestions(), KeysRanOut);
  // The heading has 78 characters behind 2 blanks and fills a row of 80 exactly; the ruler must
  // still follow on the very next row.
  EXPECT_TRUE(
      shows("Edit Answers? [y/N] : y\n"
            "  Enter Up To 26 Possible Answers - 60 Char Per Line - [Enter] alone ends input.\n"
            "            [---"))
      << screen();
}

}  // namespace
