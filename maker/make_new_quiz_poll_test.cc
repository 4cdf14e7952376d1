/*
 * Feeds MakeNewQuizPoll scripted keys and checks the .QUE bytes, the screen text, the colours and
 * the bells that result. The keys are queued before each call, so their lines must follow the
 * prompts exactly: tag line, kind, file name, question count, points for a quiz, confirmation,
 * then the questions. A script that stops early raises KeysRanOut, which two tests use to halt at
 * the confirmation and inspect the summary. The fixture supplies an empty directory, so a file
 * found there was written by the test itself.
 */
#include "maker/make_new_quiz_poll.h"

#include <sys/resource.h>

#include "maker/maker_test_support.h"
#include "platform/process/host_signals.h"
#include "platform/process/run_error.h"

namespace {

class MakeNew : public MakerTest {};

TEST_F(MakeNew, AQuizWithPointsIsWrittenByteForByte) {
  type("Capitals Of Europe\nq\ncaps\n2\ny\n");
  // The keys end after the points answer, so the throw comes from "Is This Correct?": the summary
  // is drawn, but QuestionFile::create has not been reached.
  EXPECT_THROW(MakeNewQuizPoll(), KeysRanOut);
  EXPECT_NE(screen().find("                Type : Quiz\n"
                          "            Filename : CAPS\n"
                          " Number Of Questions : 2\n"
                          "       Point Values? : Y\n"),
            std::string::npos)
      << screen();
  const auto [label_row, label_column] = find("Filename : ");
  EXPECT_EQ(attr(label_row, label_column), 0x03);
  EXPECT_EQ(attr(label_row, 24), 0x0C);
  EXPECT_FALSE(dir_.exists("CAPS.QUE"));  // nothing before the confirmation

  // In each question an empty line ends the text and another ends the answers; the correct letter,
  // the points and "y" to save follow. The 2.5 typed for the second question is stored as 2.
  type(
      "Capitals Of Europe\nq\ncaps\n2\ny\ny\n"
      "What Is The Capital\nOf France?\n\nParis\nLyon\nNice\n\na\n10\ny\n"
      "Capital Of Spain?\n\nMadrid\nSeville\n\nb\n2.5\ny\n"
      "n\n");
  MakeNewQuizPoll();
  EXPECT_EQ(
      dir_.read("CAPS.QUE"),
      header_bytes("Capitals Of Europe") +
          record_bytes({"What Is The Capital", "Of France?"}, {"Paris", "Lyon", "Nice"}, 'A', 10) +
          record_bytes({"Capital Of Spain?"}, {"Madrid", "Seville"}, 'B', 2));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MakeNew, APollHasNoPointsQuestionAndStarsInEveryRecord) {
  // 79 characters is the longest tag kept, since the limit is tested as size() < 80.
  const std::string tag(79, 'T');
  type(tag + "\np\nvote\n2\n");
  EXPECT_THROW(MakeNewQuizPoll(), KeysRanOut);
  EXPECT_TRUE(shows("       Point Values? : N")) << screen();
  EXPECT_FALSE(shows("Worth Points"));
  // With a poll, neither a correct letter nor points are typed: "y" follows directly on the empty
  // line after the answers, and the records carry '*' and 0.
  type(tag +
       "\np\nvote\n2\ny\nBest Colour?\n\nRed\nBlue\n\ny\nBest "
       "Day?\n\nMonday\nFriday\nSunday\n\ny\nn\n");
  MakeNewQuizPoll();
  EXPECT_EQ(dir_.read("VOTE.QUE"),
            header_bytes(tag) + record_bytes({"Best Colour?"}, {"Red", "Blue"}, '*', 0) +
                record_bytes({"Best Day?"}, {"Monday", "Friday", "Sunday"}, '*', 0));
}

TEST_F(MakeNew, ATagLineOf80CharactersLeavesItBlank) {
  // One character over the limit drops the whole tag instead of cutting it, so the header is 79
  // blanks.
  type(std::string(80, 'x') + "\np\nblank\n1\ny\nQ?\n\nA\nB\n\ny\nn\n");
  MakeNewQuizPoll();
  EXPECT_EQ(dir_.read("BLANK.QUE").substr(0, 79), std::string(79, ' '));
}

TEST_F(MakeNew, FileNamesThatAreRefused) {
  dir_.write("TAKEN.QUE", "x");
  // A directory holds its name as well: name_taken looks for one through fu_count_files once the
  // file check has found nothing.
  dir_.mkdir("FOLDER.QUE");
  struct Case {
    std::string name;
    std::vector<std::string> messages;
  };
  // The dot and the length are tested separately before the prompt returns, so "abcdefgh.q", with
  // ten characters and a dot, gets two messages and two bells. The other names get one.
  const Case cases[] = {
      {"a.b", {"No Extension, Please..."}},
      {"abcdefghi", {"8 Characters Maximum..."}},
      {"abcdefgh.q", {"No Extension, Please...", "8 Characters Maximum..."}},
      {"taken", {"That File Already Exists!"}},
      {"folder", {"That File Already Exists!"}},
      {"a*b", {"Not A Valid DOS Filename..."}},
      {"sub/x", {"Not A Valid DOS Filename..."}},
      {"a b", {"Not A Valid DOS Filename..."}},
  };
  for (const Case& c : cases) {
    // Each case starts on a clean screen so that find() cannot hit an earlier case's text. The
    // bell count is compared as a difference because it is not reset here.
    reset_pc_screen();
    const uint64_t bells_before = bells();
    type("\np\n" + c.name + "\n\n");  // refused, then an empty name leaves
    MakeNewQuizPoll();
    std::string expected;
    for (const std::string& message : c.messages) expected += "\n" + message + "\n";
    EXPECT_NE(screen().find(expected + "\nEnter A DOS Filename"), std::string::npos)
        << c.name << "\n"
        << screen();
    EXPECT_EQ(bells() - bells_before, c.messages.size()) << c.name;
    const auto [message_row, message_column] = find(c.messages[0]);
    EXPECT_EQ(attr(message_row, message_column), 0x0D) << c.name;
    // The kind typed in light cyan, the name in white after its light blue mark.
    const auto [kind_row, kind_column] = find("[P/Q] : p");
    EXPECT_EQ(attr(kind_row, kind_column + 8), 0x0B) << screen();
    const auto [name_row, name_column] = find("--> " + c.name);
    EXPECT_EQ(attr(name_row, name_column), 0x09);
    EXPECT_EQ(attr(name_row, name_column + 4), 0x0F);
  }
  EXPECT_EQ(dir_.read("TAKEN.QUE"), "x");
  EXPECT_FALSE(dir_.exists("sub"));
}

TEST_F(MakeNew, ALowerCaseNameMakesTheUpperCaseFile) {
  // The "n" after the count declines points, so "b" is followed at once by "y" to save; the record
  // keeps its letter B with 0 points.
  type("\nq\nabc\n1\nn\ny\nQ?\n\nA\nB\n\nb\ny\nn\n");
  MakeNewQuizPoll();
  EXPECT_EQ(dir_.read("ABC.QUE"), header_bytes("") + record_bytes({"Q?"}, {"A", "B"}, 'B', 0));
}

TEST_F(MakeNew, TheKindAndTheNumberOfQuestionsAreAskedUntilValid) {
  struct Case {
    std::string typed;  // refused entries, then the one taken
    int refusals;
    const char* count;
  };
  // The range is tested before the fraction is dropped. So 50.5 is refused although it would
  // become 50, and 0.5 is refused as below 1, while 2.9 passes and becomes 2.
  const Case cases[] = {
      {"0\n51\nten\n1E999\n50\n", 4, "50"},
      {"1.5\n", 0, "1"},
      {"2.9\n", 0, "2"},
      {"-3\n0.5\n50.5\n7\n", 3, "7"},
  };
  for (const Case& c : cases) {
    reset_pc_screen();
    const uint64_t bells_before = bells();
    type("\nx\nq\nname\n" + c.typed + "n\nn\n");  // no points, not correct: leaves
    MakeNewQuizPoll();
    EXPECT_TRUE(shows(std::string(" Number Of Questions : ") + c.count)) << c.typed << screen();
    EXPECT_EQ(bells() - bells_before, static_cast<uint64_t>(c.refusals + 1))
        << c.typed;  // + the kind "x"
  }
  EXPECT_FALSE(dir_.exists("NAME.QUE"));
  reset_pc_screen();
  type("\nx\n\n");
  MakeNewQuizPoll();
  EXPECT_TRUE(shows("Enter 'P' For Poll - 'Q' For Quiz\n\nIs This A Poll Or Quiz? [P/Q] :"))
      << screen();
}

TEST_F(MakeNew, AnEmptyKindLeavesWithoutAFile) {
  type("tag\n\n");
  MakeNewQuizPoll();
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MakeNew, ReEnterForgetsEverythingAndNoWritesNothing) {
  // "r" starts the dialogue again from the tag line, so nothing typed for "first" may show up in
  // the second file. The "y" after the saved question asks for another file, and the final "N"
  // leaves at its summary.
  type(
      "first\nq\nfirst\n3\ny\nr\n"
      "second\np\nsecond\n1\ny\nWho?\n\nMe\nYou\n\ny\n"
      "y\n"
      "third\nq\nthird\n2\nn\nN\n");
  MakeNewQuizPoll();
  EXPECT_FALSE(dir_.exists("FIRST.QUE"));
  EXPECT_FALSE(dir_.exists("THIRD.QUE"));
  EXPECT_EQ(dir_.read("SECOND.QUE"),
            header_bytes("second") + record_bytes({"Who?"}, {"Me", "You"}, '*', 0));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MakeNew, AbandoningKeepsTheQuestionsSavedBefore) {
  // Five questions are announced, three are saved and the fourth is declined with "n". No key is
  // left for "Make Another", because abandoning skips that prompt.
  std::string keys = "\np\nfive\n5\ny\n";
  for (int k = 1; k <= 3; ++k) keys += "Q" + std::to_string(k) + "?\n\nYes\nNo\n\ny\n";
  keys += "Q4?\n\nYes\nNo\n\nn\n";
  type(keys);
  MakeNewQuizPoll();
  // The 79-byte header and three records of 1780 bytes make 5419; the announced count of five
  // leaves no trace in the size.
  EXPECT_EQ(dir_.read("FIVE.QUE").size(), 79u + 3 * 1780u);
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MakeNew, AFullDiskBeforeTheFirstSavedQuestionLeavesNoFileBehind) {
  // The disk fills at the header, or at the first question.
  struct Case {
    rlim_t room;
    const char* keys;
  };
  // A limit of 40 bytes stops the 79-byte header, so that script needs no question. A limit of
  // 1000 lets the header through but not the first record, which would end at byte 1859.
  const Case cases[] = {{40, "Full\np\nfull\n2\ny\n"},
                        {1000, "Full\np\nfull\n2\ny\nOne?\n\nYes\nNo\n\ny\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // By default the signal for passing the file size limit ends the process; with it ignored, the
    // write fails and the error can be caught.
    ignore_file_size_signal();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Lowering only the soft limit lets the old value be restored below without privileges.
    limited.rlim_cur = c.room;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    type(c.keys);
    EXPECT_THROW(MakeNewQuizPoll(), RunError);
    EXPECT_EQ(keys_left(), 0u);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_FALSE(dir_.exists("FULL.QUE"));
  }
  // The name can be used again.
  type("Full\np\nfull\n1\ny\nOne?\n\nYes\nNo\n\ny\nn\n");
  MakeNewQuizPoll();
  EXPECT_EQ(dir_.read("FULL.QUE"),
            header_bytes("Full") + record_bytes({"One?"}, {"Yes", "No"}, '*', 0));
}

}  // namespace
