// Question banks as they really come, through the built ztmaker: a course
// system's files with their typography, every problem of a bank in one run,
// the good questions taken, Open Trivia DB in each of its encodings, Moodle
// XML, banks of any size within a memory limit, and the JSON export that
// gives every file the screens make back byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/question_bytes.h"
#include "tests/child_wait.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"
#include "tests/maker_run.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under -fsanitize=address; the memory-limit test skips itself by this
// constant.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature instead. The question is nested, not joined with &&, because
// a compiler without __has_feature cannot parse the call even when defined() is false.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Puts --import before the arguments, so a test lists only the bank, named relative to dir, and
// its options.
CommandRun import(const DoorDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--import"};
  all.insert(all.end(), args.begin(), args.end());
  return run_in(dir, "ztmaker", all);
}

// ztmaker run by sh under `ulimit -v`, as a sysop's limit would hold it.
CommandRun run_limited(const DoorDir& dir, long kilobytes, const std::vector<std::string>& args) {
  // Made absolute before the fork, since the child changes directory before it starts the shell
  // and a relative path would then point elsewhere.
  const std::string program = std::filesystem::absolute(test_bin_dir() + "/ztmaker").string();
  // After sh -c and the script, the next word becomes $0 and the rest $@, so the program and its
  // arguments reach exec without being pasted into the script. The limit survives exec, and exec
  // puts ztmaker in the shell's place, so the exit code waited for is ztmaker's own.
  const std::string script = "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"";
  std::vector<std::string> words = {"/bin/sh", "-c", script, program, "--import"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv holds pointers into the strings of words, so words must not change from here until execv;
  // the closing null ends the list.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Files rather than pipes: the parent can wait for the end first and read afterwards, however
  // much the child prints.
  const std::string out_file = dir.file_path(".limited-out");
  const std::string error_file = dir.file_path(".limited-errors");
  CommandRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    // The child ends with _exit when chdir or execv fails, 126 or 127, so a second copy of the
    // test program never runs on.
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(errors, 2);
    execv("/bin/sh", argv.data());
    _exit(127);
  }
  run.exit_code = wait_for_child(pid, std::chrono::seconds(60), "ztmaker under ulimit");
  run.output = dir.read_file(".limited-out");
  run.error_output = dir.read_file(".limited-errors");
  std::filesystem::remove(out_file);
  std::filesystem::remove(error_file);
  return run;
}

// A bank as a course system exports it for Aiken: CR LF, a byte order mark,
// answers in either form and some without the blank, the typography of the
// word processor its author used.
const std::string kCourseAiken =
    "\xEF\xBB\xBF"
    "Which of these is a \xE2\x80\x9Cnoble\xE2\x80\x9D gas?\r\n"
    "A. Oxygen\r\n"
    "B. Argon\r\n"
    "C. Nitrogen\r\n"
    "ANSWER: B\r\n"
    "\r\n"
    "The symbol Fe stands for\xE2\x80\xA6\r\n"
    "A) Iron\r\n"
    "B) Lead\r\n"
    "ANSWER: A\r\n"
    "\r\n"
    "Water boils at 100 \xC2\xB0"
    "C at sea level \xE2\x80\x93 true?\r\n"
    "A.True\r\n"
    "B.False\r\n"
    "ANSWER: A\r\n"
    "\r\n"
    "Who wrote \xE2\x80\x98On the Origin of Species\xE2\x80\x99?\r\n"
    "a. Charles Darwin\r\n"
    "b. Gregor Mendel\r\n"
    "answer: a\r\n";

// All four questions are good, so exit 0 and a notice on the error output go together. The six
// characters are two double quotes, the ellipsis, the dash and two single quotes. The degree sign
// is not among them, because CP437 has it: it becomes the byte F8. Lower-case letters and
// "answer:" count the same as capitals, and the byte order mark leaves no trace in the first
// question.
TEST(ImportBanks, ACourseSystemsAikenFileWithItsTypographyInPlainCp437) {
  DoorDir dir;
  dir.write_file("chem.txt", kCourseAiken);
  const CommandRun run = import(dir, {"chem.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output, "CHEM.QUE: 4 questions, quiz\n");
  EXPECT_EQ(run.error_output,
            "ztmaker: chem.txt: 6 characters CP437 lacks written plainly: \xE2\x80\x9C as \", "
            "\xE2\x80\x9D as \", \xE2\x80\xA6 as ..., \xE2\x80\x93 as -, \xE2\x80\x98 as ', "
            "\xE2\x80\x99 as '\n");
  // The last two values of each record are the right answer's letter and the points, 0 as no
  // --points was given.
  EXPECT_EQ(dir.read_file("CHEM.QUE"),
            header_bytes("") +
                record_bytes({"Which of these is a \"noble\" gas?"},
                             {"Oxygen", "Argon", "Nitrogen"}, 'B', 0) +
                record_bytes({"The symbol Fe stands for..."}, {"Iron", "Lead"}, 'A', 0) +
                record_bytes({"Water boils at 100 \xF8"
                              "C at sea level - true?"},
                             {"True", "False"}, 'A', 0) +
                record_bytes({"Who wrote 'On the Origin of Species'?"},
                             {"Charles Darwin", "Gregor Mendel"}, 'A', 0));
}

// A bank with a fault of every kind: one run names them all, each at its
// line, the first in the file first.
const std::string kFaultyAiken =
    "Two plus two?\n"                     // 1
    "A. Three\n"                          // 2
    "B. Four\n"                           // 3
    "ANSWER: B\n"                         // 4
    "\n"                                  // 5
    "Only one answer?\n"                  // 6
    "A. Yes\n"                            // 7
    "ANSWER: A\n"                         // 8
    "\n"                                  // 9
    "A. an \x1B[2Janswer, no question\n"  // 10
    "B. and another\n"                    // 11
    "\n"                                  // 12
    "Unfinished?\n"                       // 13
    "A. x\n"                              // 14
    "B. y\n"                              // 15
    "Next begins here?\n"                 // 16
    "A. red\n"                            // 17
    "C. skipped B\n"                      // 18
    "ANSWER: A\n"                         // 19
    "ANSWER: C\n"                         // 20
    "\n"                                  // 21
    "Ten times ten?\n"                    // 22
    "A. 100\n"                            // 23
    "B. 1000\n"                           // 24
    "ANSWER: A\n";                        // 25

const std::string kFaultyErrors =
    "ztmaker: bank.txt: line 6: question 2: a question has 2 to 26 answers, this one 1\n"
    "ztmaker: bank.txt: line 10: answer line \"A. an \\x1B[2Janswer, no question\", but no "
    "question was started\n"
    "ztmaker: bank.txt: line 16: question 3: not finished (no \"ANSWER: X\" line) before the next "
    "question begins here\n"
    "ztmaker: bank.txt: line 18: question 4: expected answer \"B. text\" or \"ANSWER: X\", found "
    "\"C. skipped B\"\n"
    "ztmaker: bank.txt: line 20: an \"ANSWER:\" line with no question before it\n";

TEST(ImportBanks, OneRunNamesEveryProblemAndSkipBadTakesTheGoodQuestions) {
  DoorDir dir;
  dir.write_file("bank.txt", kFaultyAiken);
  const CommandRun run = import(dir, {"bank.txt"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.error_output, kFaultyErrors);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(dir_names(dir), std::vector<std::string>{"bank.txt"});

  // --check: the same report, and nothing written either way.
  const CommandRun check = import(dir, {"bank.txt", "--check"});
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_EQ(check.error_output, kFaultyErrors);
  EXPECT_EQ(check.output, "");
  EXPECT_EQ(dir_names(dir), std::vector<std::string>{"bank.txt"});

  const CommandRun skip = import(dir, {"bank.txt", "--skip-bad", "--points", "5"});
  EXPECT_EQ(skip.exit_code, 0) << skip.error_output;
  EXPECT_EQ(skip.error_output,
            "ztmaker: bank.txt: line 6: question 2: a question has 2 to 26 answers, this one 1\n"
            "ztmaker: bank.txt: question 2: skipped\n"
            "ztmaker: bank.txt: line 10: answer line \"A. an \\x1B[2Janswer, no question\", but "
            "no question was started\n"
            "ztmaker: bank.txt: line 16: question 3: not finished (no \"ANSWER: X\" line) before "
            "the next question begins here\n"
            "ztmaker: bank.txt: question 3: skipped\n"
            "ztmaker: bank.txt: line 18: question 4: expected answer \"B. text\" or \"ANSWER: X\", "
            "found \"C. skipped B\"\n"
            "ztmaker: bank.txt: question 4: skipped\n"
            "ztmaker: bank.txt: line 20: an \"ANSWER:\" line with no question before it\n");
  EXPECT_EQ(skip.output, "BANK.QUE: 2 questions, quiz\nbank.txt: 3 questions skipped\n");
  EXPECT_EQ(dir.read_file("BANK.QUE"),
            header_bytes("") + record_bytes({"Two plus two?"}, {"Three", "Four"}, 'B', 5) +
                record_bytes({"Ten times ten?"}, {"100", "1000"}, 'A', 5));

  // A bank that would import whole: --check says so and writes nothing.
  DoorDir good;
  good.write_file("good.txt", "One question?\nA. Yes\nB. No\nANSWER: A\n");
  const CommandRun fine = import(good, {"good.txt", "--check"});
  EXPECT_EQ(fine.exit_code, 0) << fine.error_output;
  EXPECT_EQ(fine.output, "GOOD.QUE: 1 question, quiz (checked, not written)\n");
  EXPECT_EQ(dir_names(good), std::vector<std::string>{"good.txt"});
  const CommandRun one = import(good, {"good.txt"});
  EXPECT_EQ(one.output, "GOOD.QUE: 1 question, quiz\n");
}

// The same question as Open Trivia DB's API gives it with each encode=
// setting (and as a bare array of results, after a byte order mark, with the
// blanks real dumps carry): one and the same file.
TEST(ImportBanks, OpenTriviaDbInEachEncodingGivesTheSameFile) {
  // Four forms of the same two questions: HTML entities, percent-escapes, Base64, and a bare array
  // with entities and stray blanks. In the third even the type is encoded, so it has to be decoded
  // before multiple can be told from boolean.
  const std::string banks[] = {
      R"({"response_code":0,"results":[{"type":"multiple","difficulty":"medium","category":"History","question":"Which French word means &quot;helmet&quot;?","correct_answer":"Casque","incorrect_answers":["Chapeau","B&eacute;ret","Capuche"]},{"type":"boolean","difficulty":"easy","category":"History","question":"Rome&#039;s first emperor was Augustus.","correct_answer":"True","incorrect_answers":["False"]}]})",
      R"({"response_code":0,"results":[{"type":"multiple","difficulty":"medium","category":"History","question":"Which%20French%20word%20means%20%22helmet%22%3F","correct_answer":"Casque","incorrect_answers":["Chapeau","B%C3%A9ret","Capuche"]},{"type":"boolean","difficulty":"easy","category":"History","question":"Rome%27s%20first%20emperor%20was%20Augustus.","correct_answer":"True","incorrect_answers":["False"]}]})",
      R"({"response_code":0,"results":[{"type":"bXVsdGlwbGU=","difficulty":"bWVkaXVt","category":"SGlzdG9yeQ==","question":"V2hpY2ggRnJlbmNoIHdvcmQgbWVhbnMgImhlbG1ldCI/","correct_answer":"Q2FzcXVl","incorrect_answers":["Q2hhcGVhdQ==","QsOpcmV0","Q2FwdWNoZQ=="]},{"type":"Ym9vbGVhbg==","difficulty":"ZWFzeQ==","category":"SGlzdG9yeQ==","question":"Um9tZSdzIGZpcnN0IGVtcGVyb3Igd2FzIEF1Z3VzdHVzLg==","correct_answer":"VHJ1ZQ==","incorrect_answers":["RmFsc2U="]}]})",
      "\xEF\xBB\xBF"
      R"([{"type":"multiple","question":" Which French word means &quot;helmet&quot;? ","correct_answer":" Casque","incorrect_answers":["Chapeau ","B&eacute;ret","  Capuche"]},{"type":"boolean","question":"Rome&#039;s first emperor was Augustus.","correct_answer":"True","incorrect_answers":["False"]}])",
  };
  std::string first;
  for (const std::string& bank : banks) {
    DoorDir dir;
    dir.write_file("trivia.json", bank);
    const CommandRun run = import(dir, {"trivia.json"});
    EXPECT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_EQ(run.output, "TRIVIA.QUE: 2 questions, quiz\n");
    EXPECT_EQ(run.error_output, "");
    const std::string file = dir.read_file("TRIVIA.QUE");
    if (first.empty()) {
      first = file;
      // 79 bytes of header and 1780 for each question, 3639 in all. An ASSERT, because the lines
      // below index into the file.
      ASSERT_EQ(file.size(), 79u + 2 * 1780u);
      // "Casque" keeps the place seed 1 gives it; the texts in CP437.
      const char correct = file[79 + 1777];
      // The letter comes from byte 1777 of the first record, and the right answer is put at that
      // place among the wrong ones, which keep their order: a 'C' gives index 2 and so Chapeau,
      // Béret, Casque, Capuche.
      std::vector<std::string> answers = {"Chapeau", "B\x82ret", "Capuche"};
      answers.insert(answers.begin() + (correct - 'A'), "Casque");
      EXPECT_EQ(file.substr(79, 1780),
                record_bytes({"Which French word means \"helmet\"?"}, answers, correct, 0));
    }
    EXPECT_EQ(file, first) << bank.substr(0, 80);
  }

  DoorDir dir;
  // The blank before the second Casque is trimmed before the texts are compared, so the two count
  // as equal. Taken as they are, they would put the same answer under two letters with one of them
  // marked wrong.
  dir.write_file(
      "twice.json",
      R"({"response_code":0,"results":[{"type":"multiple","question":"Q?","correct_answer":"Casque","incorrect_answers":["Chapeau"," Casque"]}]})");
  const CommandRun twice = import(dir, {"twice.json"});
  EXPECT_EQ(twice.exit_code, 1);
  EXPECT_EQ(twice.error_output,
            "ztmaker: twice.json: question 1: the correct answer \"Casque\" is also among the "
            "incorrect ones\n");
}

// A Moodle XML export of our own making, as a course system writes one.
const char kMoodleBank[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
<!-- question: 0  -->
  <question type="category">
    <category>
      <text>$course$/top/Default for Astronomy</text>
    </category>
  </question>
<!-- question: 11  -->
  <question type="multichoice">
    <name><text>Red planet</text></name>
    <questiontext format="html">
      <text><![CDATA[<p>Which planet is called the <em>Red Planet</em>?</p>]]></text>
    </questiontext>
    <defaultgrade>1.0000000</defaultgrade>
    <single>true</single>
    <shuffleanswers>true</shuffleanswers>
    <answer fraction="0" format="html"><text><![CDATA[<p>Venus</p>]]></text><feedback format="html"><text></text></feedback></answer>
    <answer fraction="100" format="html"><text><![CDATA[<p>Mars</p>]]></text><feedback format="html"><text>Yes.</text></feedback></answer>
    <answer fraction="0" format="html"><text><![CDATA[<p>Jupiter</p>]]></text><feedback format="html"><text></text></feedback></answer>
  </question>
<!-- question: 12  -->
  <question type="essay">
    <name><text>Essay</text></name>
    <questiontext format="html"><text><![CDATA[<p>Why is the sky dark at night?</p>]]></text></questiontext>
  </question>
<!-- question: 13  -->
  <question type="truefalse">
    <name><text>Sun</text></name>
    <questiontext format="html"><text><![CDATA[<p>The Sun is a star.</p>]]></text></questiontext>
    <answer fraction="100" format="moodle_auto_format"><text>true</text><feedback format="html"><text></text></feedback></answer>
    <answer fraction="0" format="moodle_auto_format"><text>false</text><feedback format="html"><text></text></feedback></answer>
  </question>
<!-- question: 14  -->
  <question type="multichoice">
    <name><text>Gas giants</text></name>
    <questiontext format="html"><text><![CDATA[<p>Which are gas giants?</p>]]></text></questiontext>
    <single>false</single>
    <answer fraction="50" format="html"><text>Jupiter</text></answer>
    <answer fraction="50" format="html"><text>Saturn</text></answer>
    <answer fraction="-100" format="html"><text>Mercury</text></answer>
  </question>
</quiz>
)";

// Of the five question elements the category takes no number, so the essay is question 2 and the
// gas giants question 4. Line numbers count from the XML declaration, which stands directly after
// the raw string's opening bracket; a line break there would move them all by one.
TEST(ImportBanks, MoodleXmlItsMultipleChoiceAndTrueFalseTaken) {
  DoorDir dir;
  dir.write_file("moodle_quiz.xml", kMoodleBank);
  // The file's own name does not fit eight characters: a name that would is offered.
  const CommandRun named = import(dir, {"moodle_quiz.xml"});
  // MOODLE_QUIZ has 11 characters. Only the name is complained of here, not the essay, so a bad
  // name stops the run ahead of the questions' faults.
  EXPECT_EQ(named.exit_code, 1);
  EXPECT_EQ(named.error_output,
            "ztmaker: MOODLE_QUIZ: 8 characters maximum (give --name NAME, such as --name "
            "MOODLE_Q)\n");

  const std::string problems =
      "ztmaker: moodle_quiz.xml: line 23: question 2: a question of type \"essay\", not multiple "
      "choice or true/false\n";
  const CommandRun all = import(dir, {"moodle_quiz.xml", "--name", "moodle_q"});
  EXPECT_EQ(all.exit_code, 1);
  EXPECT_EQ(all.error_output,
            problems +
                "ztmaker: moodle_quiz.xml: line 35: question 4: several right answers (a "
                "multiple-response question); the door takes one\n");
  EXPECT_EQ(dir_names(dir), std::vector<std::string>{"moodle_quiz.xml"});

  const CommandRun run = import(dir, {"moodle_quiz.xml", "--name", "moodle_q", "--skip-bad"});
  EXPECT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output, "MOODLE_Q.QUE: 2 questions, quiz\nmoodle_quiz.xml: 2 questions skipped\n");
  // Mars has fraction 100 and comes second, hence 'B': the answers keep the order of the file
  // although shuffleanswers is true. The HTML tags are gone from the texts, and the true/false
  // pair is written with capitals.
  EXPECT_EQ(dir.read_file("MOODLE_Q.QUE"),
            header_bytes("") +
                record_bytes({"Which planet is called the Red Planet?"},
                             {"Venus", "Mars", "Jupiter"}, 'B', 0) +
                record_bytes({"The Sun is a star."}, {"True", "False"}, 'A', 0));
}

// n questions in Aiken text, the k-th asking "Question k?".
std::string numbered_bank(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) {
    text += "Question " + std::to_string(k) + "?\nA. Yes\nB. No\nANSWER: A\n\n";
  }
  return text;
}

TEST(ImportBanks, MoreThanFiftyQuestionsSplitOrTheFirstFew) {
  DoorDir dir;
  dir.write_file("capitals.txt", numbered_bank(120));
  const CommandRun whole = import(dir, {"capitals.txt"});
  EXPECT_EQ(whole.exit_code, 1);
  EXPECT_EQ(whole.error_output,
            "ztmaker: capitals.txt: line 251: question 51: more than 50 questions (--split writes "
            "them to several files, --first N takes the first N)\n");
  EXPECT_EQ(dir_names(dir), std::vector<std::string>{"capitals.txt"});

  const CommandRun first = import(dir, {"capitals.txt", "--first", "5", "--name", "five"});
  EXPECT_EQ(first.exit_code, 0) << first.error_output;
  EXPECT_EQ(first.output, "FIVE.QUE: 5 questions, quiz\n");
  EXPECT_EQ(dir.read_file("FIVE.QUE").size(), 79u + 5 * 1780u);

  const CommandRun split = import(dir, {"capitals.txt", "--split"});
  EXPECT_EQ(split.exit_code, 0) << split.error_output;
  // The name shortened so that the number fits eight characters.
  EXPECT_EQ(split.output,
            "CAPITAL1.QUE: 50 questions, quiz\nCAPITAL2.QUE: 50 questions, quiz\n"
            "CAPITAL3.QUE: 20 questions, quiz\n");
  // Two full parts hold 1 to 100, so the third starts with question 101 and has the remaining 20.
  const std::string third = dir.read_file("CAPITAL3.QUE");
  ASSERT_EQ(third.size(), 79u + 20 * 1780u);
  EXPECT_EQ(third.substr(79, 1780), record_bytes({"Question 101?"}, {"Yes", "No"}, 'A', 0));

  DoorDir many;
  // 501 is ten full parts and one question more. Two digits leave six letters of the name,
  // CAPITA10 and CAPITA11; part 10 starts after 9 * 50 = 450 questions, and part 11 holds the
  // header and a single record.
  many.write_file("capitals.txt", numbered_bank(501));
  const CommandRun eleven = import(many, {"capitals.txt", "--split"});
  EXPECT_EQ(eleven.exit_code, 0) << eleven.error_output;
  EXPECT_EQ(many.read_file("CAPITA10.QUE").substr(79, 1780),
            record_bytes({"Question 451?"}, {"Yes", "No"}, 'A', 0));
  EXPECT_EQ(many.read_file("CAPITA11.QUE").size(), 79u + 1780u);

  // A problem after the first parts were written: they are taken back.
  DoorDir late;
  // 110 good questions fill two parts and begin a third; only the 111th, with one answer, is bad.
  // The listing must then show the bank alone, so a failed split leaves no half of a bank behind.
  late.write_file("capitals.txt", numbered_bank(110) + "Broken?\nA. only\nANSWER: A\n");
  const CommandRun refused = import(late, {"capitals.txt", "--split"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.error_output,
            "ztmaker: capitals.txt: line 551: question 111: a question has 2 to 26 answers, this "
            "one 1\n");
  EXPECT_EQ(dir_names(late), std::vector<std::string>{"capitals.txt"});
}

// The door's second column starts at column 40: beside it, an answer of
// more than 36 characters would be drawn over.
TEST(ImportBanks, AnswersTheSecondColumnWouldOverwriteAreRefused) {
  std::string bank = "Which letter?\n";
  for (char c = 'A'; c <= 'N'; ++c) {
    bank += std::string(1, c) + ". " + (c == 'C' ? std::string(37, 'c') : std::string(1, c)) + "\n";
  }
  bank += "ANSWER: A\n\nFine?\nA. Yes\nB. No\nANSWER: A\n";
  DoorDir dir;
  dir.write_file("wide.txt", bank);
  const CommandRun run = import(dir, {"wide.txt"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.error_output,
            "ztmaker: wide.txt: line 4: question 1: answer C has 37 characters; beside a second "
            "column (more than 13 answers) 36 fit\n");
  const CommandRun skip = import(dir, {"wide.txt", "--skip-bad"});
  EXPECT_EQ(skip.output, "WIDE.QUE: 1 question, quiz\nwide.txt: 1 question skipped\n");
}

TEST(ImportBanks, AFileThatCannotBeReadSaysWhy) {
  DoorDir dir;
  std::filesystem::create_directory(dir.file_path("folder.txt"));
  // Opening a directory for reading succeeds on Linux and only the read fails, so the folder
  // covers an error that comes later than a missing file's. Both lines end in the system's own
  // text for the error.
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"missing.txt", "ztmaker: missing.txt: cannot be read: No such file or directory\n"},
      {"folder.txt", "ztmaker: folder.txt: cannot be read: Is a directory\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = import(dir, {c.file});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.error_output, c.error);
  }
}

// A bank far bigger than the memory the program may have: read as a stream,
// its first questions, its refusal at the 51st, a check of it whole and a
// hostile line of megabytes all come within the limit, each with its one
// line, never an abort.
TEST(ImportBanks, BanksOfAnySizeWithinAFewMegabytes) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory takes no ulimit -v";
  // 96 MiB is less than big.txt by itself and, with half gone to the program's start, less than
  // the 64 MiB files would need if held in memory.
  constexpr long kLimit = 96 * 1024;  // KiB: the loader and libraries take about half
  DoorDir dir;
  const std::string question =
      "Which of these is the capital city of the country this long question asks about?\n"
      "A. Paris\nB. London\nC. Rome\nD. Madrid\nANSWER: B\n\n";
  {
    // The streams live in this block so that their destructors flush and close the files before
    // ztmaker reads them.
    std::ofstream big(dir.file_path("big.txt"), std::ios::binary);
    // The loop ends with the first question that reaches 128 MiB, so the count is that size
    // divided by the question's length, rounded up; the end of the test works it out again.
    for (long written = 0; written < 128L * 1024 * 1024;
         written += static_cast<long>(question.size())) {
      big << question;
    }
    std::ofstream json(dir.file_path("big.json"), std::ios::binary);
    const std::string result =
        R"({"type":"multiple","question":"Which city is the capital of France?","correct_answer":"Paris","incorrect_answers":["London","Rome","Madrid"]})";
    // The first result goes out before the loop, so each later one can bring its comma in front
    // and the array has no trailing comma.
    json << R"({"response_code":0,"results":[)" << result;
    for (long written = 0; written < 64L * 1024 * 1024;
         written += static_cast<long>(result.size())) {
      json << "," << result;
    }
    json << "]}";
    std::ofstream xml(dir.file_path("big.xml"), std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<quiz>\n";
    const std::string item =
        "<question type=\"truefalse\"><questiontext><text>The Sun is a star.</text></questiontext>"
        "<answer fraction=\"100\"><text>true</text></answer>"
        "<answer fraction=\"0\"><text>false</text></answer></question>\n";
    for (long written = 0; written < 64L * 1024 * 1024; written += static_cast<long>(item.size())) {
      xml << item;
    }
    xml << "</quiz>\n";
    std::ofstream line(dir.file_path("line.txt"), std::ios::binary);
    line << "Q?\nA. " << std::string(64L * 1024 * 1024, 'x') << "\nB. b\nANSWER: A\n";
  }
  // In big.txt a question takes seven lines, so the 51st begins at 50 * 7 + 1 = 351. For line.txt,
  // 65536 bytes of the long line count and "A. " takes three of them, which leaves the 65533
  // characters of the second message.
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string output;
    std::string error;
  } cases[] = {
      {{"big.txt", "--first", "5", "--name", "first"}, 0, "FIRST.QUE: 5 questions, quiz\n", ""},
      {{"big.json", "--first", "5", "--name", "json"}, 0, "JSON.QUE: 5 questions, quiz\n", ""},
      {{"big.xml", "--first", "5", "--name", "xml"}, 0, "XML.QUE: 5 questions, quiz\n", ""},
      {{"big.txt"},
       1,
       "",
       "ztmaker: big.txt: line 351: question 51: more than 50 questions (--split writes them to "
       "several files, --first N takes the first N)\n"},
      {{"line.txt"},
       1,
       "",
       "ztmaker: line.txt: line 2: question 1: a line of more than 65536 bytes\n"
       "ztmaker: line.txt: line 2: question 1: answer A has 1 to 60 characters, this one 65533\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_limited(dir, kLimit, c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0] << ": " << run.error_output;
    EXPECT_EQ(run.output, c.output) << c.args[0];
    EXPECT_EQ(run.error_output, c.error) << c.args[0];
  }
  // The whole bank checked, in parts, within the same limit.
  const CommandRun check =
      run_limited(dir, kLimit, {"big.txt", "--split", "--check", "--name", "b"});
  EXPECT_EQ(check.exit_code, 0) << check.error_output;
  EXPECT_EQ(check.error_output, "");
  // A question is 129 bytes, so this gives 1040448 questions, then 20809 parts with 48 in the
  // last: the last line should begin with B20809.QUE. Adding the divisor less one before dividing
  // rounds up.
  const size_t questions = (128UL * 1024 * 1024 + question.size() - 1) / question.size();
  const size_t parts = (questions + 49) / 50;
  // The output ends in a line break; starting the search at size - 2 passes over that one and
  // finds the break before the last line. With just one line rfind gives npos, and npos + 1 is 0,
  // the whole output.
  const size_t last = check.output.rfind('\n', check.output.size() - 2);
  EXPECT_EQ(check.output.substr(last + 1),
            "B" + std::to_string(parts) + ".QUE: " + std::to_string(questions - 50 * (parts - 1)) +
                " questions, quiz (checked, not written)\n");
}

// The files of the sample door, exported as JSON and imported again: the
// same bytes, tag, kind, points and lines as typed.
TEST(ExportJson, TheSampleFilesComeBackByteForByte) {
  const std::string sample = test_bin_dir() + "/../sample";
  for (const char* name : {"SOLAR", "WORLD", "SUMS", "SEASONS"}) {
    DoorDir dir;
    std::ifstream in(sample + "/" + name + ".QUE", std::ios::binary);
    ASSERT_TRUE(in) << name;
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dir.write_file(std::string(name) + ".QUE", file);
    const CommandRun exported = run_in(dir, "ztmaker", {"--export", name, "--format", "json"});
    ASSERT_EQ(exported.exit_code, 0) << exported.error_output;
    // Imported under another name, to BACK.QUE, so the original in the directory cannot be
    // mistaken for the result.
    dir.write_file("back.json", exported.output);
    const CommandRun back = import(dir, {"back.json"});
    EXPECT_EQ(back.exit_code, 0) << name << ": " << back.error_output;
    EXPECT_EQ(back.error_output, "") << name;
    EXPECT_EQ(dir.read_file("BACK.QUE"), file) << name;
  }
}

// Files typed at the make-a-new-quiz screens, all they allow: blanks around
// lines and answers, a blank-only line, CP437's own characters, points per
// question, a poll, two columns of long answers, answers cut at the field's end.
TEST(ExportJson, FilesMadeAtTheScreensComeBackByteForByte) {
  // Sixty characters is the most the import's own message allows an answer; 20 and 26 answers both
  // need the second column, and 26 is the most a question may have.
  const std::string sixty(60, 'w');
  std::string wide_answers;
  for (int k = 0; k < 20; ++k) wide_answers += sixty + "\n";
  std::string all_answers;
  for (int k = 0; k < 26; ++k) all_answers += std::string(60, static_cast<char>('a' + k)) + "\n";
  // The keys answer the screens' prompts in order, so one prompt more or less there shifts all
  // that follows. VOTE gives no letter after its answers, as a poll has no right one. In WIDE a
  // blank line closes the 20 answers, but none follows the 26, because that list is full.
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"POINTS",
       "m\n  Tag with blanks  \nq\npoints\n2\ny\ny\n"
       "  Line one  \nline two\n   \n a \nb  \n   \n\nb\n7\ny\n"
       "Caf\x82 \x9B?\n\nx\ny\n\na\n100\ny\nn\nq\n"},
      {"VOTE", "m\n\np\nvote\n2\ny\nColour?\n\nRed\nBlue\n\ny\nDay?\n\nMon\nFri\nSun\n\ny\nn\nq\n"},
      {"WIDE", "m\nWide\nq\nwide\n2\nn\ny\nTwenty?\n\n" + wide_answers + "\nt\ny\nAll?\n\n" +
                   all_answers + "z\ny\nn\nq\n"},
  };
  for (const auto& c : cases) {
    DoorDir dir;
    const MakerRun made = run_maker(dir, c.keys);
    ASSERT_EQ(made.exit_code, 0) << c.name << ": " << made.error_output;
    const std::string file = dir.read_file(std::string(c.name) + ".QUE");
    // Two records in each case, whatever was typed: a poll, blanks and 26 long answers all take
    // 1780 bytes a question.
    ASSERT_EQ(file.size(), 79u + 2 * 1780u) << c.name;
    const CommandRun exported = run_in(dir, "ztmaker", {"--export", c.name, "--format", "json"});
    ASSERT_EQ(exported.exit_code, 0) << c.name << ": " << exported.error_output;
    dir.write_file("again.json", exported.output);
    const CommandRun back = import(dir, {"again.json"});
    EXPECT_EQ(back.exit_code, 0) << c.name << ": " << back.error_output;
    EXPECT_EQ(dir.read_file("AGAIN.QUE"), file) << c.name;
  }
}

}  // namespace
