// What a published report must not do: give away the answers a quiz hides
// from its callers, hand a spreadsheet a formula, publish a page of no
// questions, or replace what is not a page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/testing/question_bytes.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"

namespace {

// A quiz of two questions (A correct), two callers, with its menu entry
// showing or hiding the correct answers.
void write_quiz(const DoorDir& dir, char show_correct) {
  Selection quiz;
  quiz.show_correct = show_correct;
  write_menu(dir, {quiz});
  dir.write_file("ZTUSERS.DAT", padded("FIRST CALLER", 25) + padded("SECOND CALLER", 25));
  dir.write_file("TESTQ.RES", response_bytes(1, "AB", 1, 0) + response_bytes(2, "AA", 2, 0));
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ReportSafety, CorrectAnswersMarkedOnlyWhereTheMenuShowsThemOrWhenAsked) {
  // What each format shows with the answers marked, and with them hidden.
  const struct {
    const char* format;
    std::vector<std::string> marked, hidden;
  } formats[] = {
      {"text",
       {"* A. Answer A", "* = Correct Answer"},
       {"  A. Answer A", "\nCorrect Answers Hidden From Callers\n"}},
      {"csv", {"1,A,Answer A,2,100.0,yes\r\n", ",no\r\n"}, {"1,A,Answer A,2,100.0,hidden\r\n"}},
      {"json", {R"("correct": "A")"}, {R"("answers_hidden": true)", R"("correct": null)"}},
      {"html",
       {"\u2713 correct", "bar correct"},
       {"<p class=\"meta\">Correct Answers Hidden From Callers</p>"}},
  };
  const struct {
    char show_correct;
    bool asked;
    bool shown;
  } cases[] = {{'Y', false, true}, {'N', false, false}, {'N', true, true}, {'Y', true, true}};
  for (const auto& c : cases) {
    DoorDir dir;
    write_quiz(dir, c.show_correct);
    for (const auto& f : formats) {
      std::vector<std::string> args{"report", "1", "--format", f.format};
      if (c.asked) args.push_back("--show-answers");
      const CommandRun run = run_in(dir, "ztsysop", args);
      const std::string what =
          std::string(f.format) + " show " + c.show_correct + (c.asked ? " --show-answers" : "");
      ASSERT_EQ(run.exit_code, 0) << what << ": " << run.error_output;
      for (const std::string& part : f.marked)
        EXPECT_EQ(has(run.output, part), c.shown) << what << ": " << part;
      for (const std::string& part : f.hidden)
        EXPECT_EQ(has(run.output, part), !c.shown) << what << ": " << part;
      if (!c.shown) {
        EXPECT_FALSE(has(run.output, "yes")) << what;
        EXPECT_FALSE(has(run.output, "\u2713")) << what;
        EXPECT_FALSE(has(run.output, R"("correct": "A")")) << what;
      }
    }
  }
}

TEST(ReportSafety, CsvCellsThatASpreadsheetWouldRunAreQuoted) {
  DoorDir dir;
  Selection poll;
  poll.type = 'P';
  poll.questions = -1;
  poll.listed_questions = 1;
  write_menu(dir, {poll});
  dir.write_file("TESTQ.QUE", header_bytes("") + record_bytes({"Which?"},
                                                              {"=HYPERLINK(\"x\")", "+1", "-2",
                                                               "@SUM(A1)", "plain - text", "a,=b"},
                                                              '*', 0));
  const CommandRun run = run_in(dir, "ztsysop", {"report", "1", "--format", "csv"});
  ASSERT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output,
            "question,letter,text,count,percent,correct\r\n"
            "1,A,\"'=HYPERLINK(\"\"x\"\")\",0,0.0,\r\n"
            "1,B,'+1,0,0.0,\r\n"
            "1,C,'-2,0,0.0,\r\n"
            "1,D,'@SUM(A1),0,0.0,\r\n"
            "1,E,plain - text,0,0.0,\r\n"
            "1,F,\"a,=b\",0,0.0,\r\n");
}

// A selection whose question file is missing has no report: every format
// fails naming the file, and a page published before stays as it was.
TEST(ReportSafety, AMissingQuestionFileFailsAndLeavesTheOldPage) {
  DoorDir dir;
  Selection quiz;
  quiz.questions = -1;
  quiz.listed_questions = 2;
  write_menu(dir, {quiz});
  dir.write_file("page.html", "the page of an hour ago");
  for (const char* format : {"text", "csv", "json", "html"}) {
    for (const bool to_file : {false, true}) {
      std::vector<std::string> args{"report", "1", "--format", format};
      if (to_file) args.insert(args.end(), {"--output", "page.html"});
      const CommandRun run = run_in(dir, "ztsysop", args);
      EXPECT_EQ(run.exit_code, 1) << format;
      EXPECT_EQ(run.error_output, "ztsysop: TESTQ.QUE: file not found\n") << format;
      EXPECT_EQ(run.output, "") << format;
      EXPECT_EQ(dir.read_file("page.html"), "the page of an hour ago") << format;
    }
  }
}

// --output that names one of the door's files is refused and the file kept;
// a device is written through and stays a device.
TEST(ReportSafety, OutputNeverReplacesTheDoorsFiles) {
  DoorDir dir;
  write_quiz(dir, 'Y');
  const std::string menu = dir.read_file("ZTMENU.DAT");
  for (const char* name : {"ZTMENU.DAT", "ZTUSERS.DAT", "testq.res", "TESTQ.QUE", "ZTDOOR.CFG"}) {
    if (std::string(name) == "ZTDOOR.CFG") dir.write_config("GAP");
    const std::string before = dir.read_file(name);
    const CommandRun run =
        run_in(dir, "ztsysop", {"report", "1", "--format", "html", "--output", name});
    EXPECT_EQ(run.exit_code, 1) << name;
    EXPECT_NE(run.error_output.find(std::string("ztsysop: ") + name + ": the door's "),
              std::string::npos)
        << run.error_output;
    EXPECT_NE(run.error_output.find(": a report never replaces it\n"), std::string::npos)
        << run.error_output;
    EXPECT_EQ(dir.read_file(name), before) << name;
  }
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), menu);
  EXPECT_FALSE(dir.exists("testq.res"));
  const CommandRun null_device = run_in(dir, "ztsysop", {"report", "1", "--output", "/dev/null"});
  EXPECT_EQ(null_device.exit_code, 0) << null_device.error_output;
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
