// Question banks in and out of ztmaker from the command line: the file an
// import writes is the file the make-a-new-quiz screens write for the same
// questions, a refused bank leaves nothing behind, and an export imports
// back to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/question_bytes.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"
#include "tests/maker_run.h"

namespace {

// 78 characters: the wrap breaks it at the last blank that leaves 70 at most.
const std::string kLongQuestion =
    "Which city, home to the Eiffel Tower and the Louvre, is the capital of France?";
// The first line is exactly 70 characters, the longest a line may be. The blank it breaks at
// belongs to neither line: 70 + 1 + 7 makes the 78 of the question.
const std::vector<std::string> kLongLines = {
    "Which city, home to the Eiffel Tower and the Louvre, is the capital of", "France?"};

// The same quiz typed at the maker's screens: tag, kind, name, count, points,
// then each question's lines, answers, letter and point value.
const std::string kTypedQuiz =
    "m\n"
    "Capitals\nq\ncaps\n2\ny\ny\n" +
    kLongLines[0] + "\n" + kLongLines[1] +
    "\n\nParis\nLyon\nNice\n\na\n10\ny\n"
    "Caf\x82 Means?\n\nTea\nCoffee\n\nb\n10\ny\n"
    "n\nq\n";

// The bank mixes what hand-made files mix: a byte order mark, CR LF and bare LF line ends, "A."
// and "B)" as answer marks, and a lower-case letter in the second answer key. None of it may show
// in the imported file. The é is UTF-8 here and the single byte 82h in the typed quiz.
const std::string kAikenQuiz = "\xEF\xBB\xBF" + kLongQuestion +
                               "\r\n"
                               "A. Paris\r\nB) Lyon\r\nC. Nice\r\nANSWER: A\r\n\r\n"
                               "Café Means?\nA. Tea\nB. Coffee\nANSWER: b\n";

// Makes the same quiz twice, once by keys at the maker's screens and once by import, and compares
// the two files whole. The typed question is already split in two lines, so the import has to
// break its one long line at the same blank.
TEST(ImportCommand, WritesTheBytesTheMakerScreensWrite) {
  DoorDir typed;
  const MakerRun made = run_maker(typed, kTypedQuiz);
  ASSERT_EQ(made.exit_code, 0) << made.error_output;
  const std::string screens = typed.read_file("CAPS.QUE");
  // A header of 79 bytes and two records of 1780, 3639 in all. Checked before the import, so that
  // the comparison below cannot pass on a reference file that is short or empty.
  ASSERT_EQ(screens.size(), 79u + 2 * 1780u);

  // A second directory, because CAPS.QUE already stands in the first and an import refuses a name
  // that is taken.
  DoorDir dir;
  dir.write_file("caps.txt", kAikenQuiz);
  const CommandRun run =
      run_in(dir, "ztmaker", {"--import", "caps.txt", "--points", "10", "--tag", "Capitals"});
  EXPECT_EQ(run.exit_code, 0) << run.error_output;
  // Without --name the question file takes the bank's base name in capitals, caps.txt giving
  // CAPS.QUE.
  EXPECT_EQ(run.output, "CAPS.QUE: 2 questions, quiz\n");
  EXPECT_EQ(run.error_output, "");
  // --points 10 and --tag stand for what was typed at the screens: 10 after both questions, and
  // Capitals as the tag.
  EXPECT_EQ(dir.read_file("CAPS.QUE"), screens);
}

TEST(ImportCommand, OneQuestionIsCountedInTheSingular) {
  DoorDir dir;
  dir.write_file("one.txt", "Capital of France?\nA. Paris\nB. Lyon\nANSWER: A\n");
  const CommandRun run = run_in(dir, "ztmaker", {"--import", "one.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output, "ONE.QUE: 1 question, quiz\n");
}

TEST(ImportCommand, TakesOpenTriviaJsonWithEntitiesDecoded) {
  DoorDir dir;
  // The seed (1 unless given) puts the correct answer among the others.
  dir.write_file("bank.json",
                 R"({"response_code":0,"results":[
  {"type":"boolean","difficulty":"easy","category":"Art","question":"&quot;Mona Lisa&quot; is by Leonardo?","correct_answer":"True","incorrect_answers":["False"]},
  {"type":"multiple","question":"Caf&eacute; &amp; cr&egrave;me: what&#039;s &#xBD;?","correct_answer":"A half","incorrect_answers":["A third","A quarter","A fifth"]}]})");
  const CommandRun run = run_in(dir, "ztmaker", {"--import", "bank.json", "--name", "trivia"});
  EXPECT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output, "TRIVIA.QUE: 2 questions, quiz\n");
  const std::string file = dir.read_file("TRIVIA.QUE");
  // The size comes first, since the substr calls and the index into the second record below need
  // both records to be there.
  ASSERT_EQ(file.size(), 79u + 2 * 1780u);
  // No --tag and no --points were given, so the header's tag is empty and the record is worth 0
  // points.
  EXPECT_EQ(file.substr(0, 79 + 1780),
            header_bytes("") +
                record_bytes({"\"Mona Lisa\" is by Leonardo?"}, {"True", "False"}, 'A', 0));
  // The second question: its text in CP437 (82h, 8Ah, ABh), and the
  // correct answer somewhere among the three others, which keep their order.
  const std::string second = file.substr(79 + 1780);
  // The letter of the correct answer is the byte at offset 1777 of a record.
  const char correct = second[1777];
  // Stops the test on a bad letter, because the next lines turn it into an insert position, which
  // has to lie within 0 to 3.
  ASSERT_TRUE(correct >= 'A' && correct <= 'D') << correct;
  std::vector<std::string> answers = {"A third", "A quarter", "A fifth"};
  // Rebuilds the expected order from the letter found: for 'C' the position is 2, which gives A
  // third, A quarter, A half, A fifth.
  answers.insert(answers.begin() + (correct - 'A'), "A half");
  EXPECT_EQ(second, record_bytes({"Caf\x82 & cr\x8Ame: what's \xAB?"}, answers, correct, 0));

  // The same file and seed give the same place; another seed may move it.
  const CommandRun again = run_in(dir, "ztmaker", {"--import", "bank.json", "--name", "again"});
  EXPECT_EQ(again.exit_code, 0) << again.error_output;
  EXPECT_EQ(dir.read_file("AGAIN.QUE"), file);
}

// One bank that must be refused, with the extra options that go with it. The name appears in
// failure messages alone.
struct Refusal {
  const char* name;
  std::string bank;
  std::vector<std::string> args;  // after --import bank.txt
  std::string error;              // the one line on standard error
};

TEST(ImportCommand, EveryRefusalLeavesNothingAndNamesTheFileQuestionAndLine) {
  const std::string good = "Two plus two?\nA. Three\nB. Four\nANSWER: B\n";
  const std::string long_answer(61, 'x');
  const Refusal cases[] = {
      {"no answer key",
       "Q?\nA. x\nB. y\n\nNext?\nA. a\nB. b\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 1: question 1: no \"ANSWER: X\" line after the answers\n"},
      {"letters out of order",
       good + "\nSecond?\nA. x\nC. y\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 8: question 2: expected answer \"B. text\" or \"ANSWER: X\", "
       "found \"C. y\"\n"},
      {"answer key beyond the answers",
       "Q?\nA. x\nB. y\nANSWER: C\n",
       {},
       "ztmaker: bank.txt: line 4: question 1: the correct answer C is not among A to B\n"},
      {"one answer",
       "Q?\nA. x\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 1: question 1: a question has 2 to 26 answers, this one 1\n"},
      {"answer too long",
       "Q?\nA. x\nB. " + long_answer + "\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 3: question 1: answer B has 1 to 60 characters, this one 61\n"},
      // The euro sign has a plain form (EUR); a Chinese character has none.
      {"no CP437 character",
       good + "\nMeaning of \xE4\xB8\xAD?\nA. 1\nB. 2\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 6: question 2: question: U+4E2D \"\xE4\xB8\xAD\" has no CP437 "
       "character\n"},
      {"not UTF-8",
       "Caf\xE9?\nA. x\nB. y\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 1: question 1: question: byte E9h is not UTF-8\n"},
      {"question over three lines",
       std::string(200, 'a').replace(60, 1, " ") + "\nA. x\nB. y\nANSWER: A\n",
       {},
       "ztmaker: bank.txt: line 1: question 1: the question does not fit three lines of 70 "
       "characters\n"},
      {"no questions",
       "\n\n",
       {},
       "ztmaker: bank.txt: a file holds 1 to 50 questions, this one 0\n"},
      {"name with a dot",
       good,
       {"--name", "a.b"},
       "ztmaker: A.B: no extension, please (--name NAME)\n"},
      {"long name",
       good,
       {"--name", "ninechars"},
       "ztmaker: NINECHARS: 8 characters maximum (give --name NAME)\n"},
      {"points out of range",
       good,
       {"--points", "101"},
       "ztmaker: --points takes a whole number from 1 to 100, not \"101\"\n"},
      {"tag too long",
       good,
       {"--tag", std::string(80, 't')},
       "ztmaker: --tag: 79 characters at most, not 80\n"},
      {"json response code",
       R"({"response_code":1,"results":[]})",
       {},
       "ztmaker: bank.txt: response_code 1 (the bank sent no questions)\n"},
      {"json not json",
       "{\"response_code\":0,",
       {},
       "ztmaker: bank.txt: not JSON: parse error at line 1, column 20: syntax error while "
       "parsing object key - unexpected end of input; expected string literal\n"},
      {"existing file", good, {"--name", "kept"}, "ztmaker: KEPT.QUE: that file already exists\n"},
  };
  for (const Refusal& c : cases) {
    DoorDir dir;
    dir.write_file("bank.txt", c.bank);
    // Present in all the cases, though just the last one asks for its name. It is in small letters
    // on disk while the error says KEPT.QUE, so a taken name is found whatever its case.
    dir.write_file("kept.que", "an older file");
    std::vector<std::string> args = {"--import", "bank.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = run_in(dir, "ztmaker", args);
    EXPECT_EQ(run.exit_code, 1) << c.name;
    EXPECT_EQ(run.error_output, c.error) << c.name;
    EXPECT_EQ(run.output, "") << c.name;
    // The listing has to be exactly the two files written above, so a question file begun before
    // the error was found would show up here.
    EXPECT_EQ(dir_names(dir), (std::vector<std::string>{"bank.txt", "kept.que"})) << c.name;
    EXPECT_EQ(dir.read_file("kept.que"), "an older file") << c.name;
  }
}

// Starts from question files built byte by byte, not from imported ones, so a mistake shared by
// import and export cannot cancel itself out.
TEST(ExportCommand, ImportsBackByteForByte) {
  DoorDir dir;
  const std::string quiz = header_bytes("Capitals") +
                           record_bytes(kLongLines, {"Paris", "Lyon", "Nice"}, 'A', 10) +
                           record_bytes({"Caf\x82 Means?"}, {"Tea", "Coffee"}, 'B', 10);
  // A poll's records carry '*' in place of a correct letter and are worth no points. The byte 9Bh
  // is the cent sign in CP437.
  const std::string poll = header_bytes("") +
                           record_bytes({"Best colour?"}, {"Red", "Blue", "Green"}, '*', 0) +
                           record_bytes({"Best \x9B day?"}, {"Monday", "Friday"}, '*', 0);
  dir.write_file("CAPS.QUE", quiz);
  dir.write_file("VOTE.QUE", poll);

  const CommandRun exported = run_in(dir, "ztmaker", {"--export", "caps"});
  EXPECT_EQ(exported.exit_code, 0) << exported.error_output;
  // The two stored lines come out joined by a blank as one line, and CP437 text comes out as
  // UTF-8. Neither the tag nor the points are in the exported text, so the import below has to be
  // given both again to reach the same bytes.
  EXPECT_EQ(exported.output, kLongQuestion +
                                 "\nA. Paris\nB. Lyon\nC. Nice\nANSWER: A\n\n"
                                 "Café Means?\nA. Tea\nB. Coffee\nANSWER: B\n\n");
  dir.write_file("caps.txt", exported.output);
  EXPECT_EQ(
      run_in(dir, "ztmaker",
             {"--import", "caps.txt", "--name", "caps2", "--tag", "Capitals", "--points", "10"})
          .exit_code,
      0);
  EXPECT_EQ(dir.read_file("CAPS2.QUE"), quiz);

  const CommandRun votes = run_in(dir, "ztmaker", {"--export", "VOTE"});
  // A poll has no correct answer, so its questions are exported without an ANSWER line.
  EXPECT_EQ(votes.output,
            "Best colour?\nA. Red\nB. Blue\nC. Green\n\nBest ¢ day?\nA. Monday\nB. Friday\n\n");
  dir.write_file("vote.txt", votes.output);
  // --poll is what lets this bank in: as a quiz, a question without its ANSWER line is refused, as
  // the first refusal case above shows.
  EXPECT_EQ(run_in(dir, "ztmaker", {"--import", "vote.txt", "--name", "vote2", "--poll"}).output,
            "VOTE2.QUE: 2 questions, poll\n");
  EXPECT_EQ(dir.read_file("VOTE2.QUE"), poll);

  // The name is told in capitals with its extension, as the file was looked for, not as it was
  // typed.
  const CommandRun missing = run_in(dir, "ztmaker", {"--export", "nothere"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.error_output, "ztmaker: NOTHERE.QUE: file not found\n");
}

}  // namespace
