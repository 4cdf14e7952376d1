// ztmaker end to end: question files made and edited at its console, byte for
// byte, and taken in the door by a caller with the right judgements and points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/testing/question_bytes.h"
#include "tests/answer_prompt.h"
#include "tests/door_harness.h"
#include "tests/maker_run.h"

namespace {

// Feeds ztmaker whole key scripts and compares the question files it leaves byte for byte. The
// first test makes a quiz and a poll with this script, then has a caller take both in the door and
// checks the recorded results. The second edits a ready-made quiz, and the third runs into a
// file-size limit. The script and the expected bytes in kCaps and kVote describe the same
// questions, so they must change together. In the script an empty line ends the question text and
// another ends the list of answers.
const std::string kMakeQuizAndPoll =
    "m\n"
    "Capitals Of Europe\nq\ncaps\n2\ny\ny\n"
    "What Is The Capital\nOf France?\n\nParis\nLyon\nNice\n\na\n10\ny\n"
    "Capital Of Spain?\n\nSeville\nMadrid\n\nb\n7\ny\n"
    "y\n"
    "Colour Poll\np\nvote\n2\ny\n"
    "Best Colour?\n\nRed\nBlue\nGreen\n\ny\n"
    "Best Day?\n\nMonday\nFriday\n\ny\n"
    "n\n"
    "q\n";

// The answer letters typed as "a" and "b" are stored in upper case. This is also the starting file
// of the editing test.
const std::string kCaps =
    header_bytes("Capitals Of Europe") +
    record_bytes({"What Is The Capital", "Of France?"}, {"Paris", "Lyon", "Nice"}, 'A', 10) +
    record_bytes({"Capital Of Spain?"}, {"Seville", "Madrid"}, 'B', 7);
// A poll has no right answer, so the script gives no letter or points and the records hold '*' and
// 0.
const std::string kVote = header_bytes("Colour Poll") +
                          record_bytes({"Best Colour?"}, {"Red", "Blue", "Green"}, '*', 0) +
                          record_bytes({"Best Day?"}, {"Monday", "Friday"}, '*', 0);

// The count of 2 fits both files made by the script. Only a quiz entry has point values switched
// on.
MenuRecord menu_entry(const std::string& name, const std::string& disk, char type) {
  MenuRecord entry;
  entry.MenuName = name;
  entry.DiskName = disk;
  entry.Type = type;
  entry.NumberOfQuestions = 2;
  entry.ShowCorrectAnswers = 'Y';
  entry.PointValues = type == 'Q' ? 'Y' : 'N';
  entry.DateAdded = "01/05/93";
  return entry;
}

TEST(Maker, MakesAQuizAndAPollTheDoorRuns) {
  DoorDir dir;
  const MakerRun made = run_maker(dir, kMakeQuizAndPoll);
  EXPECT_EQ(made.exit_code, 0) << made.error_output;
  EXPECT_EQ(made.error_output, "");
  EXPECT_EQ(made.line(12),
            "        Don't Forget To Upload Your New Quiz/Poll To Your Favorite BBS!!!");
  // Row 12 of line() is index 11 here, and column 7 is the blank just before "Don't": the bright
  // white on blue begins one column ahead of the text.
  EXPECT_EQ(made.screen.attributes[11][7], '\x1F');
  EXPECT_EQ(dir.read_file("CAPS.QUE"), kCaps);
  EXPECT_EQ(dir.read_file("VOTE.QUE"), kVote);

  // On the menu, as the sysop tool would put them there.
  dir.write_file(kMenuFileName, menu_entry("European Capitals", "CAPS", 'Q').to_bytes() +
                                    menu_entry("Colours", "VOTE", 'P').to_bytes());
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  DoorRun door(dir);
  QuizCaller caller(door, dir);
  door.expect("To Continue");
  door.send(" ");
  door.expect_input("] = Help : ");
  door.send("1\r");
  // The menu entry is named "European Capitals", so this title can only come from the header of
  // the question file. The poll, "Colours" on the menu, is checked the same way.
  door.expect("Capitals Of Europe");
  door.expect_input("] = Quit : ");
  caller.send("T\r");
  caller.answer(1, "A");
  EXPECT_NE(door.expect("To Continue").find("That's Right!!!"), std::string::npos);
  caller.send(" ");
  // Wrong on purpose: the right letter is B, so the door must show its judgement and the correct
  // answer.
  caller.answer(2, "A");
  const std::string judged = door.expect("Points Scored");
  EXPECT_NE(judged.find("Sorry, That's Wrong..."), std::string::npos) << judged;
  EXPECT_NE(judged.find("The Correct Answer Is : \x1b[0;1;5;31mB"), std::string::npos) << judged;
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("2\r");
  door.expect("Colour Poll");
  door.expect_input("] = Quit : ");
  caller.send("T\r");
  caller.answer(1, "C");
  door.expect("To Continue");
  caller.send(" ");
  caller.answer(2, "B");
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.received().find("Paris"), std::string::npos);
  // Answers A and A give one right and its 10 points; the 7 points of question 2 are not earned.
  // The poll below records its letters with no score.
  EXPECT_EQ(dir.read_file("CAPS.RES"), response_bytes(1, "AA", 1, 10));
  EXPECT_EQ(dir.read_file("VOTE.RES"), response_bytes(1, "CB", 0, 0));
}

TEST(Maker, EditingOneQuestionChangesOnlyItsRecord) {
  DoorDir dir;
  dir.write_file("CAPS.QUE", kCaps);
  // The tag line kept, question 1 passed by, question 2's letter and points changed.
  const MakerRun edited = run_maker(dir, "e\ncaps\nn\nn\ny\nn\nn\na\n3.9\ny\nq\n");
  EXPECT_EQ(edited.exit_code, 0) << edited.error_output;
  // The 79-byte header and the first 1780-byte record, 1859 bytes in all, must be untouched. The
  // typed 3.9 is stored as 3 points.
  EXPECT_EQ(dir.read_file("CAPS.QUE"),
            kCaps.substr(0, 79 + 1780) +
                record_bytes({"Capital Of Spain?"}, {"Seville", "Madrid"}, 'A', 3));
}

TEST(Maker, AFullDiskStopsItWithTheErrorNamedAndTheFileWhole) {
  DoorDir dir;
  std::string keys = "m\nFull\np\nfull\n4\ny\n";
  for (int k = 1; k <= 4; ++k) keys += "Question " + std::to_string(k) + "?\n\nYes\nNo\n\ny\n";
  // Room for the header and three questions, and for the screen's dump.
  const MakerRun run = run_maker(dir, keys + "n\nq\n", {.file_size = 7000});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.error_output, "ztmaker: Disk full (run-time error 61): FULL.QUE: DOS error 39\n");
  EXPECT_NE(run.text().find("Disk full (run-time error 61)"), std::string::npos) << run.text();
  const std::string file = dir.read_file("FULL.QUE");
  // The limit leaves 1581 bytes after the third record, room for part of a fourth. The exact size
  // shows that no such part stays behind, and the next check that the third record is complete.
  EXPECT_EQ(file.size(), 79u + 3 * 1780u);
  EXPECT_EQ(file.substr(79 + 2 * 1780), record_bytes({"Question 3?"}, {"Yes", "No"}, '*', 0));
}

}  // namespace
