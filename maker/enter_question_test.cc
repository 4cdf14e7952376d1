/*
 * Drives question entry with scripted keys and checks both the screen and the bytes written to
 * T.QUE. A test that expects KeysRanOut gives too few keys on purpose, so entry stops at a prompt
 * and the screen can be examined there. Tests that reach kSaved compare the record after the
 * header with one built by record_bytes.
 */
#include "maker/enter_question.h"

#include "common/question_file.h"
#include "maker/maker_test_support.h"

namespace {

// Gives each test an open, empty T.QUE and a question count of 5, the two pieces of shared state
// EnterQuestion depends on. saved() skips the 79 bytes of the header and returns all that follows,
// so it equals one record only while one has been written.
class EnterQuestionScreen : public MakerTest {
 protected:
  void SetUp() override {
    MakerTest::SetUp();
    // The source of "Of 5" in the headings checked below.
    QuestionCount = 5;
    OpenQuestionFile = QuestionFile::create("T.QUE", QuestionFileHeader{});
  }
  // The first record written, as bytes.
  std::string saved() const { return dir_.read("T.QUE").substr(79); }
};

TEST_F(EnterQuestionScreen, TheScreenLinesUpTheRulersWithTheTyping) {
  type("Line\n");
  // The keys end after the first line, so the screen stays at the second "--> " prompt.
  EXPECT_THROW(EnterQuestion(2, "Q", "N"), KeysRanOut);
  EXPECT_EQ(line(1), "Question #2 Of 5");
  EXPECT_EQ(line(3), "Enter 1-3 Question Lines - 70 Char Per Line - [ENTER] Alone Ends Input.");
  EXPECT_EQ(line(4), "   [" + std::string(70, '-') + "]");
  EXPECT_EQ(line(5), "--> Line");
  EXPECT_EQ(attr(1, 1), 0x02);
  EXPECT_EQ(attr(1, 11), 0x0E);
  EXPECT_EQ(attr(3, 7), 0x0E);  // "1-3 "
  EXPECT_EQ(attr(4, 5), 0x07);  // ruler
  EXPECT_EQ(attr(5, 1), 0x09);  // "--> "
  EXPECT_EQ(attr(5, 5), 0x0F);  // typing
  // The second run goes on to the answers: a line of exactly 70 characters, an empty line to end
  // the question, and one answer.
  type(std::string(70, 'x') + "\n\nYes\n");
  reset_pc_screen();
  EXPECT_THROW(EnterQuestion(2, "Q", "N"), KeysRanOut);
  // The 70th character of a line under the ruler's last "-", the 60th of an
  // answer under the other's.
  EXPECT_EQ(row(5).find_last_of('x'), row(4).find_last_of('-'));
  EXPECT_EQ(line(8),
            "Enter Up To 26 Possible Answers - 60 Char Per Line - [ENTER] Alone Ends Input.");
  EXPECT_EQ(line(9), std::string(12, ' ') + "[" + std::string(60, '-') + "]");
  EXPECT_EQ(line(10), "Answer A --> Yes");
  EXPECT_EQ(attr(10, 1), 0x03);
  EXPECT_EQ(attr(10, 8), 0x0E);
  EXPECT_EQ(attr(10, 10), 0x09);
  // "Yes" starts where the first character of an answer goes, so 59 columns further is the 60th,
  // which must lie under the last "-".
  EXPECT_EQ(row(10).find("Yes") + 59, row(9).find_last_of('-'));
}

TEST_F(EnterQuestionScreen, OverLongLinesAndAnswersAreAskedAgain) {
  const std::string l70(70, 'L');
  // The 71-character lines are dropped and asked again. The third good line ends the question by
  // itself, so "Yes" follows without an empty line; the answers do need one, after the refused 61
  // w's.
  type(std::string(71, 'x') + "\n" + l70 + "\n" + l70 + "\n" + std::string(71, 'y') + "\n" + l70 +
       "\n" + "Yes\n" + std::string(61, 'z') + "\nNo\n" + std::string(61, 'w') + "\n\n" + "a\ny\n");
  EXPECT_EQ(EnterQuestion(1, "Q", "N"), QuestionEntry::kSaved);
  EXPECT_EQ(saved(), record_bytes({l70, l70, l70}, {"Yes", "No"}, 'A', 0));
  // No key left over shows that each refused line used up exactly one entry.
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(EnterQuestionScreen, ABlankFirstLineStartsTheScreenAgain) {
  // The first empty line only restarts the screen; the one after "Again" ends the question.
  type("\nAgain\n\nYes\nNo\n\nb\ny\n");
  EXPECT_EQ(EnterQuestion(1, "Q", "N"), QuestionEntry::kSaved);
  EXPECT_EQ(saved(), record_bytes({"Again"}, {"Yes", "No"}, 'B', 0));
}

TEST_F(EnterQuestionScreen, OneAnswerIsRefusedAndTheAnswersStartAgainAtA) {
  type("Q?\n\nOnly\n\n");
  const uint64_t bells_before = bells();
  EXPECT_THROW(EnterQuestion(1, "Q", "N"), KeysRanOut);
  // The refusal of a single answer rings the bell once.
  EXPECT_EQ(bells() - bells_before, 1u);
  EXPECT_NE(screen().find("Answer A --> Only\nAnswer B -->\n\n"
                          "Must Have AT LEAST 2 Possible Answers...\n\n"
                          "Enter Up To 26 Possible Answers"),
            std::string::npos)
      << screen();
  // The last prompt is for A again, not C: the answer typed before the refusal is not kept.
  EXPECT_EQ(line(pc_screen().cursor_row() + 1), "Answer A -->");
  const auto [message_row, message_column] = find("Must Have");
  EXPECT_EQ(attr(message_row, message_column), 0x0D);
}

TEST_F(EnterQuestionScreen, TheCorrectLetterIsAskedUntilItIsOneOfTheAnswers) {
  // Five answers allow A to E, so F, 5 and the empty entry each bring the prompt back.
  type("Q?\n\nA1\nA2\nA3\nA4\nA5\n\nF\n5\n\n");
  const uint64_t bells_before = bells();
  EXPECT_THROW(EnterQuestion(1, "Q", "N"), KeysRanOut);
  EXPECT_EQ(bells(), bells_before);  // refused without a word
  // The expected text must begin at the first "Enter The LETTER", so the four prompts follow one
  // another with nothing in between.
  EXPECT_EQ(screen().find("Enter The LETTER Of The CORRECT Answer [A-E] : F\n\n"
                          "Enter The LETTER Of The CORRECT Answer [A-E] : 5\n\n"
                          "Enter The LETTER Of The CORRECT Answer [A-E] :\n\n"
                          "Enter The LETTER Of The CORRECT Answer [A-E] :"),
            screen().find("Enter The LETTER"))
      << screen();
  const auto [question_row, question_column] = find("[A-E]");
  EXPECT_EQ(attr(question_row, question_column), 0x0B);
  EXPECT_EQ(attr(question_row, question_column + 1), 0x0C);
  EXPECT_EQ(attr(question_row, 1), 0x0A);

  reset_pc_screen();
  // A longer entry with a valid first letter is accepted and appears whole, in upper case, in the
  // review.
  type("Q?\n\nA1\nA2\nA3\nA4\nA5\n\ndear me\n");
  EXPECT_THROW(EnterQuestion(1, "Q", "N"), KeysRanOut);
  EXPECT_TRUE(shows("Correct Answer : DEAR ME")) << screen();
}

TEST_F(EnterQuestionScreen, TheTakenLetterIsTheFirstOfTheEntry) {
  type("Q?\n\nA1\nA2\nA3\nA4\nA5\n\ndear me\ny\n");
  EnterQuestion(1, "Q", "N");
  // Of "DEAR ME" only the D reaches the record.
  EXPECT_EQ(saved(), record_bytes({"Q?"}, {"A1", "A2", "A3", "A4", "A5"}, 'D', 0));
}

TEST_F(EnterQuestionScreen, PointValuesRoundToTheNearestAndRefuseOutOfRange) {
  struct Case {
    const char* typed;
    int value;
  };
  // In the first case six entries are refused before 2.5 is taken. Halves go to the even
  // neighbour: 2.5 gives 2, 3.5 gives 4.
  const Case cases[] = {
      {"0\n101\n40000\nabc\n-5\n1E999\n2.5\n", 2},
      {"3.5\n", 4},
      {"100.4\n", 100},
      {"0.6\n", 1},
  };
  for (const Case& c : cases) {
    // The file is closed and created anew for each case, so that saved() holds that case's record
    // alone.
    CloseAllFiles();
    OpenQuestionFile = QuestionFile::create("T.QUE", QuestionFileHeader{});
    reset_pc_screen();
    type(std::string("Q?\n\nYes\nNo\n\na\n") + c.typed + "y\n");
    EXPECT_EQ(EnterQuestion(1, "Q", "Y"), QuestionEntry::kSaved) << c.typed;
    EXPECT_EQ(saved(), record_bytes({"Q?"}, {"Yes", "No"}, 'A', c.value)) << c.typed;
    EXPECT_TRUE(shows("Point Value : " + std::to_string(c.value))) << screen();
  }
}

TEST_F(EnterQuestionScreen, APollAsksNeitherLetterNorPoints) {
  // The empty line after "That" leads straight to the review, with no key needed for a letter or
  // points.
  type("Which?\n\nThis\nThat\n\n");
  EXPECT_THROW(EnterQuestion(3, "P", "N"), KeysRanOut);
  EXPECT_EQ(line(1), "Question #3 Of 5");
  EXPECT_EQ(line(3), "Which?");
  EXPECT_EQ(line(5), "A> This");
  EXPECT_EQ(line(6), "B> That");
  EXPECT_EQ(line(8), "Save This Question? [Y/N/R=Re-enter] :");
  EXPECT_FALSE(shows("Correct Answer"));
  EXPECT_EQ(attr(5, 1), 0x0C);
  EXPECT_EQ(attr(5, 2), 0x0E);
  EXPECT_EQ(attr(5, 3), 0x0B);
  EXPECT_EQ(attr(3, 1), 0x07);
  reset_pc_screen();
  type("Which?\n\nThis\nThat\n\ny\n");
  EXPECT_EQ(EnterQuestion(3, "P", "N"), QuestionEntry::kSaved);
  EXPECT_EQ(saved(), record_bytes({"Which?"}, {"This", "That"}, '*', 0));
}

TEST_F(EnterQuestionScreen, ReEnterTypesTheWholeQuestionAgainAndNoAbandons) {
  // At the save prompt "x" is not a choice and is asked again, then "r" discards the first
  // question. Only the second is written.
  type("First?\n\nYes\nNo\n\na\nx\nr\nSecond?\n\nUp\nDown\n\nb\ny\n");
  EXPECT_EQ(EnterQuestion(1, "Q", "N"), QuestionEntry::kSaved);
  EXPECT_EQ(saved(), record_bytes({"Second?"}, {"Up", "Down"}, 'B', 0));
  type("Third?\n\nYes\nNo\n\na\nn\n");
  EXPECT_EQ(EnterQuestion(2, "Q", "N"), QuestionEntry::kAbandoned);
  // The header's 79 bytes plus one record of 1780: the abandoned question added nothing.
  EXPECT_EQ(dir_.read("T.QUE").size(), 79u + 1780u);
}

TEST_F(EnterQuestionScreen, TwentyAnswersFillTwoColumns) {
  std::string answers;
  for (int k = 1; k <= 20; ++k) answers += "Ans" + std::to_string(k) + "\n";
  type("Q?\n\n" + answers + "\n");
  EXPECT_THROW(EnterQuestion(1, "Q", "N"), KeysRanOut);
  // While the letter is asked: 14 in the first column, the second beside the second.
  EXPECT_EQ(line(4), "A> Ans1");
  // The list starts on row 4, so the 15th answer goes to row 4 + 15 - 14 = 5, beside B. The first
  // 38 columns belong to the left column.
  EXPECT_EQ(row(5).substr(0, 38), padded("B> Ans2", 38));
  EXPECT_EQ(line(5).substr(38), "O> Ans15");
  EXPECT_EQ(line(10).substr(38), "T> Ans20");
  EXPECT_EQ(line(17), "N> Ans14");
  // The 14 rows end on row 17, the cursor is put on row 18, and the prompt's own empty line moves
  // it to 19.
  EXPECT_EQ(line(19), "Enter The LETTER Of The CORRECT Answer [A-T] :");

  reset_pc_screen();
  type("Q?\n\n" + answers + "\nt\n");
  EXPECT_THROW(EnterQuestion(1, "Q", "N"), KeysRanOut);
  // The review: 13 in the first column, the second beside the first.
  EXPECT_EQ(line(3), "Q?");
  EXPECT_EQ(line(5).substr(0, 7), "A> Ans1");
  // Here the list starts on row 5 and the 14th answer goes to row 5 + 14 - 14 = 5, beside A.
  EXPECT_EQ(line(5).substr(38), "N> Ans14");
  EXPECT_EQ(line(11).substr(38), "T> Ans20");
  EXPECT_EQ(line(17), "M> Ans13");
  EXPECT_EQ(line(19), "Correct Answer : T");
  EXPECT_EQ(line(21), "Save This Question? [Y/N/R=Re-enter] :");
}

}  // namespace
