/*
 * Drives AddFromDisk with typed keys and checks the menu file, the other files on disk and the
 * text on the screen. The keys are queued with type() before the call, so they must match the
 * order of the prompts exactly. Where the dialogue ends by itself, keys_left() shows that each key
 * was used; where a test stops midway, KeysRanOut ends the call and leaves the screen as it stood
 * at the prompt that found no key.
 */
#include "sysop/add_from_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "local/console_text.h"
#include "platform/process/run_error.h"
#include "sysop/sysop_state.h"
#include "sysop/sysop_test_support.h"

namespace {

class AddFromDiskTest : public SysopTest {
 protected:
  // A listed question file name at row, column.
  static bool row_has_name(int row_number, int column) {
    // Screen columns count from 1 and substr from 0, hence the - 1. The listing test names its
    // files from Q101.QUE on, and rfind at position 0 matches only at the start, so a name must
    // begin exactly at the column.
    return row(row_number).substr(static_cast<size_t>(column - 1), 12).rfind("Q1", 0) == 0;
  }
};

TEST_F(AddFromDiskTest, QuizFromItsBaseNameWithEveryAnswerInTheRecord) {
  write_questions("TRIVIA.QUE", {question(1, 'B', 5), question(2, 'A', 10), question(3)});
  // The answers in order: file name, menu name, show correct answers, timed, seconds, save, add
  // another. The file name is typed in lower case and must be stored in upper case.
  type("trivia\nTrivia Night\ny\ny\n30\ny\nn\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  MenuRecord want = menu("Trivia Night", "TRIVIA", 'Q', 3);
  want.ShowCorrectAnswers = 'Y';
  // No key was typed for this flag: it is taken from the question file.
  want.PointValues = 'Y';
  want.Timed = 'Y';
  want.SecondsPerQuestion = 30;
  want.DateAdded = "01/05/93";
  // Comparing the bytes of the whole file also proves that there is just one record and that its
  // padding is right.
  EXPECT_EQ(dir_.read(kMenuFileName), want.to_bytes());
  const std::string summary =
      "                 Type : Quiz\n"
      "            Menu Name : Trivia Night\n"
      "            Disk Name : TRIVIA.QUE\n"
      "  Number Of Questions : 3\n"
      "Show Correct Answers? : Y\n"
      "        Point Values? : Y\n"
      "               Timed? : Y\n"
      " Seconds Per Question : 30\n";
  EXPECT_TRUE(shows(summary)) << screen();
}

// Questions made with '*' make the file a poll, so the save prompt comes straight after the menu
// name. The points flag is still set to 'N'.
TEST_F(AddFromDiskTest, PollSkipsTheSettingsAndGetsBlankFlags) {
  write_questions("VOTE.QUE", {question(1, '*'), question(2, '*')});
  write_menu({menu("First", "FIRST")});
  type("vote\nThe Vote\ny\nn\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(menu_records().size(), 2u);
  MenuRecord want = menu("The Vote", "VOTE", 'P', 2);
  want.PointValues = 'N';
  want.DateAdded = "01/05/93";
  EXPECT_EQ(menu_records()[1], want);
  EXPECT_TRUE(shows("  Number Of Questions : 2\n\nSave This To Menu File?")) << screen();
  EXPECT_FALSE(shows("Show Correct"));
}

// A file is a 79-byte header followed by questions of 1780 bytes, and only whole ones count: 79 +
// 1780 * 51 + 100 leaves 100 bytes over and gives 51, beyond the 50 that can be entered at the
// keyboard. A file of 40 bytes ends inside the header and gives 0.
TEST_F(AddFromDiskTest, CountsWholeQuestionsWithoutLimitAndTakesAShortFileAsAQuiz) {
  struct Case {
    size_t length;
    std::string count;
  } cases[] = {{79 + 1780 * 12, "12"}, {79 + 1780 * 51 + 100, "51"}, {40, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    dir_.write(kMenuFileName, "");
    std::string bytes = QuestionFileHeader{}.to_bytes() + question(1, 'A', 0).to_bytes();
    // For the long cases this adds blanks after the first question; for 40 it cuts into the
    // header.
    bytes.resize(c.length, ' ');
    dir_.write("BIG.QUE", bytes);
    type("big\nBig One\nn\nn\ny\nn\n");
    AddFromDisk();
    EXPECT_EQ(keys_left(), 0u);
    ASSERT_EQ(menu_records().size(), 1u);
    EXPECT_EQ(std::to_string(menu_records()[0].NumberOfQuestions), c.count);
    EXPECT_EQ(menu_records()[0].Type, 'Q');
    EXPECT_EQ(menu_records()[0].PointValues, 'N');
    EXPECT_TRUE(shows("  Number Of Questions : " + c.count + "\n")) << screen();
  }
}

// 32768 is one more than a signed 16-bit number holds. The summary still shows it in full, and the
// error comes only after the save is confirmed, with nothing written to the menu.
TEST_F(AddFromDiskTest, MoreQuestionsThanTheRecordHoldsIsTheOverflowError) {
  write_questions("HUGE.QUE", {question(1)});
  // The length alone sets the count, so the file is stretched instead of written; the added bytes
  // read as zeros.
  std::filesystem::resize_file(dir_.host("HUGE.QUE"), 79 + 1780 * 32768);
  type("huge\nHuge\nn\nn\ny\n");
  try {
    AddFromDisk();
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrOverflow);
  }
  EXPECT_TRUE(shows("  Number Of Questions : 32768\n"));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
}

TEST_F(AddFromDiskTest, RefusedNamesAreToldOnRow22AndAskedAgain) {
  write_questions("TRIVIA.QUE", {question(1)});
  write_questions("OTHER.QUE", {question(1)});
  write_menu({menu("One", "ONE"), menu("Two", "TWO"), menu("Trivia", "TRIVIA")});
  // Names with a dot get "File Not Found" even when such a file exists, because the dot is looked
  // for first. That is why ..\OTHER gets this message and A/B, without a dot, the one about DOS
  // names.
  struct Case {
    std::string typed;
    std::string message;
  } cases[] = {
      {"TRIVIA.QUE", "File Not Found...Hit [Enter] To Continue"},
      {"missing", "File Not Found...Hit [Enter] To Continue"},
      {"trivia", "That File Is Already Installed...Hit [Enter] To Continue"},
      {"*", "Not A Valid DOS Filename...Hit [Enter] To Continue"},
      {"..\\OTHER", "File Not Found...Hit [Enter] To Continue"},
      {"A/B", "Not A Valid DOS Filename...Hit [Enter] To Continue"},
      {"LONGERNAME", "Not A Valid DOS Filename...Hit [Enter] To Continue"},
  };
  // Each name is tried twice. With no key after it, the keys run out while the message waits for
  // Enter, so row 22 still shows it. With one more Enter the message is cleared and the prompt is
  // back on row 23.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const uint64_t rung = bells();
    type(c.typed + "\n");
    EXPECT_THROW(AddFromDisk(), KeysRanOut);
    EXPECT_EQ(line(22), c.message);
    EXPECT_EQ(bells(), rung + 1);
    type(c.typed + "\n\n");
    EXPECT_THROW(AddFromDisk(), KeysRanOut);
    EXPECT_EQ(line(22), "");
    EXPECT_EQ(line(23), "Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort :");
  }
  EXPECT_EQ(menu_records().size(), 3u);
}

TEST_F(AddFromDiskTest, ListingShowsThirteenNamesToAColumn) {
  struct Case {
    int files;
    std::vector<int> columns;  // names in the columns at 1, 16, 31
  } cases[] = {{20, {13, 7, 0}}, {30, {13, 13, 4}}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // made carries over, so the second case adds only 10 files to the 20 already there.
    for (; made < c.files; ++made) write_questions("Q" + std::to_string(101 + made) + ".QUE", {});
    reset_pc_screen();
    type("?\n");
    EXPECT_THROW(AddFromDisk(), KeysRanOut);
    EXPECT_EQ(line(5), "List Of Question Files On Disk:");
    for (size_t column = 0; column < c.columns.size(); ++column) {
      int names = 0;
      // A column of 13 names ends on row 20; row 21 is read too, so that a fourteenth name would
      // be counted.
      for (int row = 8; row <= 21; ++row) {
        if (row_has_name(row, 1 + 15 * static_cast<int>(column))) ++names;
      }
      EXPECT_EQ(names, c.columns[column]) << column;
    }
    EXPECT_EQ(line(23), "Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort :");
  }
}

// An empty list ends the addition instead of asking for a name again, so no KeysRanOut is
// expected.
TEST_F(AddFromDiskTest, ListingWithNoQuestionFilesLeaves) {
  type("?\n");
  AddFromDisk();
  EXPECT_TRUE(shows("No Question Files Found..."));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
}

TEST_F(AddFromDiskTest, ReEnterWritesNothingAndStartsOverWithTheHeading) {
  write_questions("TRIVIA.QUE", {question(1)});
  type("trivia\nTrivia\ny\nn\nr\n");
  EXPECT_THROW(AddFromDisk(), KeysRanOut);
  EXPECT_EQ(dir_.read(kMenuFileName), "");
  // The heading has 41 characters; centred on 80 columns it has 39 / 2 = 19 blanks before it.
  EXPECT_EQ(line(1), std::string(19, ' ') + "Adding PRE-DEFINED Selections To The Menu");
  EXPECT_EQ(line(3), "Adding Selection #1");
  EXPECT_EQ(line(23), "Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort :");
}

TEST_F(AddFromDiskTest, StaleResponsesGoAsSoonAsTheNameIsTaken) {
  write_questions("TRIVIA.QUE", {question(1)});
  dir_.write("TRIVIA.RES", std::string(56, 'x'));
  type("trivia\n");
  // The keys run out at the menu name, so the response file must already be gone before that is
  // answered.
  EXPECT_THROW(AddFromDisk(), KeysRanOut);
  EXPECT_FALSE(dir_.exists("TRIVIA.RES"));
  dir_.write("TRIVIA.RES", std::string(56, 'x'));
  // Answering N to the save leaves the menu empty and the question file where it was.
  type("trivia\nTrivia\ny\nn\nn\n");
  AddFromDisk();
  EXPECT_EQ(dir_.read(kMenuFileName), "");
  EXPECT_TRUE(dir_.exists("TRIVIA.QUE"));
}

TEST_F(AddFromDiskTest, StaleResponsesThatCannotGoEndItBeforeAnythingIsWritten) {
  write_questions("TRIVIA.QUE", {question(1)});
  dir_.write("TRIVIA.RES", "answers");
  // POSIX decides a deletion by the directory's permissions, not the file's, so it is the
  // program's own delete that has to refuse a file without write permission.
  std::filesystem::permissions(dir_.host("TRIVIA.RES"), std::filesystem::perms::owner_read);
  type("trivia\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(
      shows("Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort : trivia\n\n"
            "Unable To Delete File...\n"))
      << screen();
  EXPECT_EQ(dir_.read(kMenuFileName), "");
  EXPECT_EQ(dir_.read("TRIVIA.RES"), "answers");
}

TEST_F(AddFromDiskTest, NameAndSettingsAreAskedUntilTheyFit) {
  write_questions("TRIVIA.QUE", {question(1)});
  const std::string name30(30, 'N');
  // 31 characters are one too many and an empty name is not taken, so both are asked again. "yes"
  // is refused where a single letter is wanted, so each of the two settings is answered on its
  // second try.
  type("trivia\n" + std::string(31, 'L') + "\n\n" + name30 + "\nyes\nY\nyes\nn\ny\nn\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(menu_records().size(), 1u);
  EXPECT_EQ(menu_records()[0].MenuName.text(), name30);
  EXPECT_EQ(menu_records()[0].ShowCorrectAnswers, 'Y');
  EXPECT_EQ(menu_records()[0].Timed, 'N');
  EXPECT_EQ(menu_records()[0].SecondsPerQuestion, 0);
}

TEST_F(AddFromDiskTest, SecondsAreRoundedHalfToEvenWithinOneToSixty) {
  write_questions("TRIVIA.QUE", {question(1)});
  // 0 is too low, 60.6 rounds to 61 and x is no number. 0.5 rounds to the even 0 and is refused as
  // well; rounding up would accept it as 1 and leave the later keys at the wrong prompts. 2.5
  // rounds to 2 and is taken.
  type("trivia\nTrivia\nn\ny\n0\n60.6\nx\n0.5\n2.5\ny\nn\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(menu_records().size(), 1u);
  EXPECT_EQ(menu_records()[0].SecondsPerQuestion, 2);
}

TEST_F(AddFromDiskTest, AddsOneAfterAnotherUntilN) {
  write_questions("ONE.QUE", {question(1)});
  write_questions("TWO.QUE", {question(1, '*')});
  // The empty line after the first save answers "Add Another" with its default, yes.
  type("one\nOne\nn\nn\ny\n\ntwo\nTwo\ny\nN\n");
  AddFromDisk();
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(menu_records().size(), 2u);
  EXPECT_EQ(menu_records()[1].DiskName.trimmed(), "TWO");
}

TEST_F(AddFromDiskTest, AnyAnswerBeginningWithNStopsAdding) {
  struct Case {
    const char* another;
    bool goes_on;  // to the next addition, left at its file name with Enter
  } cases[] = {{"N", false}, {"no", false}, {"nope", false}, {"yes", true}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.another);
    reset_pc_screen();
    write_menu({});
    write_questions("ONE.QUE", {question(1, '*')});
    // When adding goes on, one more Enter is needed to leave at the next file name prompt.
    type(std::string("one\nOne\ny\n") + c.another + "\n" + (c.goes_on ? "\n" : ""));
    AddFromDisk();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(menu_records().size(), 1u);
    EXPECT_EQ(shows("Adding Selection #2"), c.goes_on) << screen();
  }
}

TEST_F(AddFromDiskTest, ListingIsSortedAndGoesOnAfterAKeyPastOneScreen) {
  // The files are made from the highest number down, so a listing in order of creation would fail.
  for (int n = 170; n >= 101; --n) write_questions("Q" + std::to_string(n) + ".QUE", {});
  type("?\n");
  EXPECT_THROW(AddFromDisk(), KeysRanOut);
  EXPECT_EQ(row(8).substr(0, 12), "Q101.QUE    ");
  EXPECT_EQ(row(9).substr(0, 12), "Q102.QUE    ");
  // The fifth column starts at character 61, offset 60, and its thirteenth row is 20: the 65th and
  // last name of a full screen.
  EXPECT_EQ(row(20).substr(60, 12), "Q165.QUE    ");
  EXPECT_EQ(line(22), "Press Any Key To Continue");
  reset_pc_screen();
  // The space answers the wait for a key. The five names left, Q166 to Q170, take rows 8 to 12,
  // and the rows below must hold nothing of the first screen.
  type("?\n ");
  EXPECT_THROW(AddFromDisk(), KeysRanOut);
  for (int r = 8; r <= 12; ++r) EXPECT_EQ(line(r), "Q" + std::to_string(158 + r) + ".QUE") << r;
  for (int r = 13; r <= 22; ++r) EXPECT_EQ(line(r), "") << r;
  EXPECT_EQ(line(23), "Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort :");
}

TEST_F(AddFromDiskTest, AReadOnlyMenuIsToldBeforeAnyQuestion) {
  write_questions("ONE.QUE", {question(1)});
  write_menu({menu("First", "FIRST")});
  const std::string before = dir_.read(kMenuFileName);
  ASSERT_EQ(chmod(dir_.host(kMenuFileName).c_str(), 0444), 0);
  const uint64_t rung = bells();
  type("one\n");
  AddFromDisk();
  EXPECT_EQ(line(4), "ZTMENU.DAT Is Read-Only...");
  EXPECT_EQ(bells(), rung + 1);
  EXPECT_FALSE(shows("Enter Filename"));
  EXPECT_EQ(read_key(), 'o');  // what the sysop typed is the main menu's
  EXPECT_EQ(dir_.read(kMenuFileName), before);
}

}  // namespace
