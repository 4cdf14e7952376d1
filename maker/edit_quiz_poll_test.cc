/*
 * Drives EditQuizPoll from typed scripts and checks the screen rows, colours and file bytes it
 * leaves. A script that stops at a prompt makes the call throw KeysRanOut, which leaves the screen
 * as it stood there for checking; where the call returns, keys_left often shows that the whole
 * script was used. Expected files are put together from header_bytes and record_bytes, a header
 * taking 79 bytes and a record 1780, so the offsets below are sums of these. A bare line end in a
 * script is Enter on its own.
 */
#include "maker/edit_quiz_poll.h"

#include <sys/stat.h>

#include "local/console_text.h"
#include "maker/maker_test_support.h"

namespace {

bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

class EditScreen : public MakerTest {
 protected:
  // A quiz with points: three questions, the second with correct letter D.
  void write_quiz() const {
    dir_.write("QUIZ.QUE",
               header_bytes("General Knowledge") + record_bytes({"One?"}, {"Yes", "No"}, 'A', 5) +
                   record_bytes({"Two?", "Second line"}, {"W", "X", "Y", "Z"}, 'D', 10) +
                   record_bytes({"Three?"}, {"Up", "Down"}, 'B', 1));
  }
};

TEST_F(EditScreen, AHeaderOnlyFileIsEmptyAndAnotherCanBeChosenAfter) {
  dir_.write("BROKEN.QUE", header_bytes("tag"));
  write_quiz();
  type("broken\n");
  EditQuizPoll();
  // The notice below the prompt on the last row scrolls the screen up one.
  EXPECT_EQ(line(22), "Enter Filename (NO EXTENSION) To Edit [?=List, ENTER=Abort] : broken");
  EXPECT_EQ(line(24), "File Is Empty...");
  EXPECT_EQ(attr(24, 1), 0x0D);
  // Columns 1, 16, 17 and 40 of the prompt hold the E, the opening bracket, the N of NO and the
  // question mark, which are put on the screen in four different colours.
  EXPECT_EQ(attr(22, 1), 0x0A);
  EXPECT_EQ(attr(22, 16), 0x0B);
  EXPECT_EQ(attr(22, 17), 0x0E);
  EXPECT_EQ(attr(22, 40), 0x0C);
  // The Enter after the name declines the tag line question, and q quits at question 1.
  type("quiz\n\nq\n");
  EditQuizPoll();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(line(1), "Question #1 Of 3");
}

TEST_F(EditScreen, ShowsTheTagLineAndEachQuestionInFileOrder) {
  write_quiz();
  type("QuIz\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(1), "General Knowledge");  // a lower-case name finds QUIZ.QUE
  EXPECT_EQ(attr(1, 1), 0x0D);
  EXPECT_EQ(line(3), "Edit Tag Line? [y/N] :");
  reset_pc_screen();
  // One n for the tag line and one for question 1 bring up question 2, where the keys run out.
  type("QuIz\nn\nn\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_PRED2(starts_with, screen(),
               "Question #2 Of 3\n"
               "\n"
               "Two?\n"
               "Second line\n"
               "\n"
               "A> W\n"
               "B> X\n"
               "C> Y\n"
               "D> Z\n"
               "\n"
               "Correct Answer : D\n"
               "\n"
               "   Point Value : 10\n"
               "\n"
               "Edit This Question? [y/N/Q=Quit] :\n"
               "\n");
  EXPECT_EQ(attr(11, 1), 0x0F);
  EXPECT_EQ(attr(11, 18), 0x0C);
}

TEST_F(EditScreen, ATagLineWithoutTextAndAPollRecord) {
  dir_.write("P.QUE", header_bytes("") + record_bytes({"Best?"}, {"Red", "Blue"}, '*', 0));
  type("p\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(1), "No Tag Line...");
  reset_pc_screen();
  // The replies are no to the tag line, yes to the question, no to its lines and yes to its
  // answers; the empty line ends the answers. No letter or points are asked for in this record, so
  // the next prompt is the save.
  type("p\nn\ny\nn\ny\nRed\nGreen\nBlue\n\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  // A poll's new answers are not listed before the review, nor asked about.
  EXPECT_PRED2(starts_with, screen(),
               "Question #1 Of 1\n\nBest?\n\nA> Red\nB> Green\nC> Blue\n\n\n"
               "Save Changes? [y/N] :\n\n");
  type("p\nn\ny\nn\ny\nRed\nGreen\nBlue\n\ny\n");
  EditQuizPoll();
  EXPECT_EQ(dir_.read("P.QUE"),
            header_bytes("") + record_bytes({"Best?"}, {"Red", "Green", "Blue"}, '*', 0));
}

TEST_F(EditScreen, EditingOneQuestionChangesOnlyItsRecord) {
  write_quiz();
  const std::string before = dir_.read("QUIZ.QUE");
  // Question 1 passed by, question 2 changed whole, question 3 passed by.
  type("quiz\nn\n\ny\ny\nNew two?\n\ny\nAlpha\nBeta\nGamma\n\n\nd\nb\n\ny\nn\n");
  // In question 2 the empty line after Gamma ends the answers. The next Enter would keep D, which
  // three answers no longer allow, and the typed d fails in the same way; b is taken, Enter keeps
  // the 10 points and y saves.
  EditQuizPoll();
  EXPECT_EQ(keys_left(), 0u);
  const std::string after = dir_.read("QUIZ.QUE");
  ASSERT_EQ(after.size(), before.size());
  const std::string record2 = record_bytes({"New two?"}, {"Alpha", "Beta", "Gamma"}, 'B', 10);
  // Record 2 runs from 79 + 1780 = 1859 up to 79 + 2 * 1780 = 3639; the bytes on both sides must
  // be the old ones.
  EXPECT_EQ(after, before.substr(0, 79 + 1780) + record2 + before.substr(79 + 2 * 1780));
}

TEST_F(EditScreen, TheCorrectLetterMustFitTheNewAnswers) {
  write_quiz();
  // Enter, D and c are three tries at the letter, and only c fits three answers, so the keys run
  // out at the point value.
  type("quiz\nn\n\ny\nn\ny\nAlpha\nBeta\nGamma\n\n\nD\nc\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_NE(screen().find("Possible Answers To Question #2:\n\nA> Alpha\nB> Beta\nC> Gamma\n\n"
                          "Correct Answer: D\n\n"
                          "Which Is The CORRECT Answer? [Enter=No Change] :\n\n"
                          "Which Is The CORRECT Answer? [Enter=No Change] : D\n\n"
                          "Which Is The CORRECT Answer? [Enter=No Change] : c\n\n"
                          "Enter Point Value [1-100/Enter=No Change]:"),
            std::string::npos)
      << screen();
}

TEST_F(EditScreen, PointValuesRoundDownAndEnterKeepsTheValue) {
  struct Case {
    const char* typed;
    int value;
  };
  // 7.9 is cut to 7. In the second script 0.5, 101 and abc are each refused and Enter keeps the
  // 10; in the third 0.5 is refused and 100.9 is cut to 100 and taken.
  const Case cases[] = {{"7.9\n", 7}, {"0.5\n101\nabc\n\n", 10}, {"0.5\n100.9\n", 100}};
  for (const Case& c : cases) {
    // Written anew for each case, so that question 2 starts with 10 points again.
    write_quiz();
    type(std::string("quiz\nn\n\ny\nn\nn\n\n") + c.typed + "y\nq\n");
    EditQuizPoll();
    EXPECT_EQ(keys_left(), 0u) << c.typed;
    EXPECT_EQ(dir_.read("QUIZ.QUE").substr(79 + 1780, 1780),
              record_bytes({"Two?", "Second line"}, {"W", "X", "Y", "Z"}, 'D', c.value))
        << c.typed;
  }
}

TEST_F(EditScreen, NoAtSaveChangesLeavesTheRecordAndGoesOn) {
  write_quiz();
  const std::string before = dir_.read("QUIZ.QUE");
  // Question 1 gets a new text, keeps its answers, is given the letter a and keeps its points
  // before the last n refuses the save.
  type("quiz\nn\ny\ny\nChanged?\n\nn\na\n\nn\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before);
  EXPECT_EQ(line(1), "Question #2 Of 3");
  EXPECT_EQ(line(3), "Two?");
}

TEST_F(EditScreen, TheTagLineIsRewrittenInPlace) {
  write_quiz();
  const std::string before = dir_.read("QUIZ.QUE");
  // The tag of 80 characters is one too long, and q then quits at question 1.
  type("quiz\ny\n" + std::string(80, 'x') + "\nq\n");
  EditQuizPoll();
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before);  // 80 characters change nothing
  type("quiz\nY\nA Better Tag\nq\n");
  EditQuizPoll();
  EXPECT_EQ(dir_.read("QUIZ.QUE"), header_bytes("A Better Tag") + before.substr(79));
  type("quiz\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(1), "A Better Tag");
}

TEST_F(EditScreen, AnUnknownNameIsNotFoundAndEnterLeaves) {
  write_quiz();
  // A name with no file, a path, a pattern and a name typed with its extension all meet the same
  // message.
  const std::string cases[] = {"nosuch", "../quiz", "qu*", "quiz.que"};
  for (const std::string& name : cases) {
    reset_pc_screen();
    type(name + "\n");
    EXPECT_THROW(EditQuizPoll(), KeysRanOut);
    EXPECT_EQ(line(24), "File Not Found.   Any Key To Continue...") << name << screen();
    EXPECT_EQ(attr(24, 1), 0x0D);
    EXPECT_EQ(line(22), "Enter Filename (NO EXTENSION) To Edit [?=List, ENTER=Abort] : " + name);
    // Here x ends the message and the Enter after it leaves the prompt.
    type(name + "\nx\n");
    EditQuizPoll();
    EXPECT_EQ(keys_left(), 0u);
  }
}

TEST_F(EditScreen, TheListShowsTenNamesAColumn) {
  for (int n = 1; n <= 12; ++n) dir_.write("F" + std::to_string(n) + ".QUE", "");
  dir_.write("OTHER.DAT", "");
  type("?\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(3), "List Of Z-T Door Question Files On Disk:");
  EXPECT_EQ(attr(3, 1), 0x0E);
  std::vector<std::string> first, second;
  for (int r = 5; r <= 14; ++r) first.push_back(trim_trailing_blanks(row(r).substr(0, 13)));
  // Names eleven and twelve start the second column, 13 characters to the right.
  for (int r = 5; r <= 6; ++r) second.push_back(trim_trailing_blanks(row(r).substr(13, 13)));
  EXPECT_EQ(first.size(), 10u);
  for (const std::string& name : first) EXPECT_EQ(name.substr(0, 1), "F") << screen();
  for (const std::string& name : second) EXPECT_EQ(name.substr(0, 1), "F") << screen();
  EXPECT_EQ(trim_trailing_blanks(row(7).substr(13)), "");
  EXPECT_EQ(attr(5, 1), 0x0A);
  EXPECT_FALSE(shows(".QUE"));
  EXPECT_FALSE(shows("OTHER"));
  // The prompt again at row 23 under the list, the title on row 1.
  EXPECT_EQ(line(1), std::string(32, ' ') + "Edit A Quiz/Poll");
  EXPECT_EQ(line(23), "Enter Filename (NO EXTENSION) To Edit [?=List, ENTER=Abort] :");
  EXPECT_EQ(pc_screen_writer().scroll_top(), 0);
  EXPECT_EQ(pc_screen_writer().scroll_bottom(), 24);
}

TEST_F(EditScreen, MoreThanSixtyNamesGoOnAfterAKey) {
  for (int n = 1; n <= 65; ++n) dir_.write("Q" + std::to_string(n) + ".QUE", "");
  type("?\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(17), "Press Any Key To Continue");
  EXPECT_EQ(attr(17, 1), 0x0D);
  // Columns are 13 wide, so index 65 is the start of the sixth, filled by names 51 to 60.
  for (int r = 5; r <= 14; ++r) EXPECT_NE(row(r).substr(65, 1), " ") << r;
  reset_pc_screen();
  type("?\n ");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  // The five left over, on the same rows from the first column.
  for (int r = 5; r <= 9; ++r) EXPECT_EQ(line(r).substr(0, 1), "Q") << screen();
  for (int r = 10; r <= 16; ++r) EXPECT_EQ(line(r), "") << screen();
  EXPECT_EQ(trim_trailing_blanks(row(5).substr(13)), "");
}

TEST_F(EditScreen, NoQuestionFilesLeavesAtOnce) {
  type("?\n");
  // Returns without a second prompt, as having no files to list ends the choice.
  EditQuizPoll();
  EXPECT_EQ(line(5), "No Question Files Found...");
  EXPECT_EQ(pc_screen_writer().scroll_bottom(), 24);
}

TEST_F(EditScreen, ADamagedAnswerCountTakesEnterAndTheLettersTheRecordHolds) {
  // Three answers in the record, the count beside them 0, -1 or 27.
  for (int count : {0, -1, 27}) {
    SCOPED_TRACE(count);
    std::string record = record_bytes({"Odd?"}, {"One", "Two", "Three"}, 'B', 0);
    // Overwrites just the two count bytes at offset 215, so the three answers stay as they were.
    record.replace(215, 2, le16(count));
    dir_.write("ODD.QUE", header_bytes("tag") + record);
    type("odd\nn\ny\nn\nn\n\ny\n");
    EditQuizPoll();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(dir_.read("ODD.QUE"), header_bytes("tag") + record);  // no change
    // D is past the answers there are; C is one of them.
    type("odd\nn\ny\nn\nn\nd\nc\ny\n");
    EditQuizPoll();
    EXPECT_EQ(keys_left(), 0u);
    // The correct letter is at offset 217 + 1560 = 1777 of the record, which follows the 79-byte
    // header.
    EXPECT_EQ(dir_.read("ODD.QUE").substr(79 + 217 + 1560, 1), "C");
  }
}

TEST_F(EditScreen, AReadOnlyFileIsToldAndNothingIsAsked) {
  write_quiz();
  const std::string before = dir_.read("QUIZ.QUE");
  // Mode 0444 takes write permission from the owner too, so opening for reading and writing is
  // refused.
  ASSERT_EQ(chmod(dir_.host("QUIZ.QUE").c_str(), 0444), 0);
  const uint64_t rung = bells();
  type("quiz\nx");
  EditQuizPoll();
  EXPECT_EQ(line(24), "File Is Read-Only...");
  EXPECT_EQ(attr(24, 1), 0x0D);
  EXPECT_EQ(bells(), rung + 1);
  EXPECT_EQ(read_key(), 'x');  // the key that ended the notice is left for the main menu
  EXPECT_EQ(dir_.read("QUIZ.QUE"), before);
}

TEST_F(EditScreen, TheListIsSortedByName) {
  for (const char* name : {"ZULU.QUE", "ALPHA.QUE", "MIKE.QUE"}) dir_.write(name, "");
  type("?\n");
  EXPECT_THROW(EditQuizPoll(), KeysRanOut);
  EXPECT_EQ(line(5), "ALPHA");
  EXPECT_EQ(line(6), "MIKE");
  EXPECT_EQ(line(7), "ZULU");
}

}  // namespace
