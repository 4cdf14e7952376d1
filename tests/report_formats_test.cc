// Every report format byte for byte on a small board: a selection's text,
// CSV, JSON, HTML and its bulletins, the hall of fame, every selection at
// once (the set of pages among them), a league of three boards; and what is
// refused, with nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/command_run.h"
#include "tests/report_fixture.h"

namespace {

// The path starts from the source directory fixed at build time, so the tests find the expected
// files from whatever directory they are run in.
std::string golden_path(const std::string& name) {
  return std::string(ZT_SOURCE_DIR) + "/tests/report_golden/" + name;
}

// Binary mode keeps line ends and high bytes as stored. A file that cannot be opened reads as an
// empty string, so non-empty output then differs from it at byte 0.
std::string golden(const std::string& name) {
  std::ifstream in(golden_path(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The bytes against the expected ones, naming the first difference.
void expect_bytes(const std::string& got, const std::string& name) {
  const std::string expected = golden(name);
  if (got == expected) return;
  // When one text is a prefix of the other, the scan stops at the shorter length: "abc" against
  // "abcd" differs at byte 3.
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  // The failure is not fatal, so the remaining cases still run. The excerpt starts 80 bytes before
  // the difference, or at 0 when there are fewer: a difference at byte 300 shows bytes 220 to 419
  // of the output.
  ADD_FAILURE() << name << " differs at byte " << at << " (" << got.size() << " bytes, "
                << expected.size() << " expected):\n"
                << got.substr(at > 80 ? at - 80 : 0, 200);
}

// Selections are asked for by their place in the fixture's menu: 1 is the timed quiz, 2 the poll,
// 3 the untimed quiz. Cases without --format expect the text report, so the default is tested as
// well.
TEST(ReportFormats, EveryFormatOfASelectionTheHallAndAllByteForByte) {
  ReportBoard board;
  const struct {
    std::vector<std::string> args;
    std::string golden;
  } cases[] = {
      {{"report", "1"}, "trivia.txt"},
      {{"report", "1", "--format", "csv"}, "trivia.csv"},
      {{"report", "1", "--format", "json"}, "trivia.json"},
      {{"report", "1", "--format", "html"}, "trivia.html"},
      {{"report", "1", "--format", "ansi"}, "trivia.ans"},
      {{"report", "1", "--format", "ascii"}, "trivia.asc"},
      {{"report", "2", "--format", "json"}, "pets.json"},
      {{"report", "2", "--format", "ansi"}, "pets.ans"},
      {{"report", "2", "--format", "ascii"}, "pets.asc"},
      {{"report", "3", "--format", "ascii"}, "caps.asc"},
      {{"report", "hall"}, "hall.txt"},
      {{"report", "hall", "--format", "csv"}, "hall.csv"},
      {{"report", "hall", "--format", "json"}, "hall.json"},
      {{"report", "hall", "--format", "html"}, "hall.html"},
      {{"report", "hall", "--format", "ansi"}, "hall.ans"},
      {{"report", "hall", "--format", "ascii"}, "hall.asc"},
      {{"report", "all"}, "all.txt"},
      {{"report", "all", "--format", "json"}, "all.json"},
      {{"report", "all", "--format", "ansi"}, "all.ans"},
      {{"report", "all", "--format", "ascii"}, "all.asc"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_in(board.dir, "ztsysop", c.args);
    EXPECT_EQ(run.exit_code, 0) << c.golden << ": " << run.error_output;
    // A successful report must also be silent on the error stream, so a stray warning fails the
    // case even when the exit code is 0.
    EXPECT_EQ(run.error_output, "") << c.golden;
    expect_bytes(run.output, c.golden);
  }
  // --output writes the same bytes.
  const CommandRun out =
      run_in(board.dir, "ztsysop", {"report", "1", "--format", "ansi", "--output", "BULL1.ANS"});
  EXPECT_EQ(out.exit_code, 0) << out.error_output;
  // With --output the report goes to the file alone, and nothing may be printed.
  EXPECT_EQ(out.output, "");
  expect_bytes(board.dir.read_file("BULL1.ANS"), "trivia.ans");
}

TEST(ReportFormats, TheSetOfPagesIsWrittenWholeAndSwappedIn) {
  ReportBoard board;
  // Listed in byte order, capitals before small letters, because the names found are sorted that
  // way before the comparison.
  const std::vector<std::string> pages = {"CAPS.html", "PETS.html", "TRIVIA.html", "hall.html",
                                          "index.html"};
  for (int round = 0; round < 2; ++round) {
    // The second round replaces the first set: the same pages, nothing else.
    const CommandRun run = run_in(board.dir, "ztsysop",
                                  {"report", "all", "--format", "html", "--output-dir", "pages"});
    // Fatal, since iterating over a directory that was never made would throw.
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_EQ(run.output, "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(board.dir.file_path("pages"))) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, pages);
    // The expected files carry the prefix set-, which keeps set-hall.html apart from the hall.html
    // that the single report is compared with.
    for (const std::string& page : pages) {
      expect_bytes(board.dir.read_file("pages/" + page), "set-" + page);
    }
    // Nothing left beside it.
    size_t beside = 0;
    // Counts the names that start with "pages." in the board's directory. The finished directory
    // "pages" has no dot and is not counted, while a leftover such as "pages.tmp" would be.
    for (const auto& entry : std::filesystem::directory_iterator(board.dir.path())) {
      beside += entry.path().filename().string().rfind("pages.", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(beside, 0u);
  }
  // Readable by a web server: the modes of a plain mkdir and create.
  struct stat status {};
  ASSERT_EQ(stat(board.dir.file_path("pages").c_str(), &status), 0);
  // The mask can only be read by setting it, so the second call puts the old one back at once.
  // With a mask of 022 the directory must have mode 0755 and the page 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0777 & ~mask);
  ASSERT_EQ(stat(board.dir.file_path("pages/index.html").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

// Three boards report the same quiz; the league ranks their callers as one.
struct League {
  ReportBoard first{"Harbour Light BBS", 0};
  ReportBoard second{"The Night Owl", 1};
  ReportBoard third{"Cellar Door", 2};
  DoorDir hub;
  League() {
    int i = 0;
    for (const ReportBoard* board : {&first, &second, &third}) {
      const CommandRun run = run_in(board->dir, "ztsysop", {"report", "1", "--format", "json"});
      // A fatal ASSERT returns from the function and does not compile in a constructor, so a
      // failed run is recorded here and the setup goes on.
      EXPECT_EQ(run.exit_code, 0) << run.error_output;
      // The counter is raised before use, so the files are board1.json to board3.json in the order
      // of the boards.
      hub.write_file("board" + std::to_string(++i) + ".json", run.output);
    }
  }
};

TEST(ReportFormats, ALeagueOfThreeBoardsInEveryFormat) {
  League league;
  const std::vector<std::string> reports = {"board1.json", "board2.json", "board3.json"};
  // Text is asked for by name here, unlike in the single reports, where it is the default.
  for (const auto& [format, name] :
       std::vector<std::pair<std::string, std::string>>{{"text", "league.txt"},
                                                        {"json", "league.json"},
                                                        {"html", "league.html"},
                                                        {"ansi", "league.ans"},
                                                        {"ascii", "league.asc"}}) {
    std::vector<std::string> args = {"league"};
    args.insert(args.end(), reports.begin(), reports.end());
    // The finished list reads league, board1.json, board2.json, board3.json, --format and the
    // format's name.
    args.insert(args.end(), {"--format", format});
    const CommandRun run = run_in(league.hub, "ztsysop", args);
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.error_output;
    EXPECT_EQ(run.error_output, "");
    expect_bytes(run.output, name);
  }
}

TEST(ReportFormats, RefusalsNameWhatIsWrongAndWriteNothing) {
  League league;
  const DoorDir& hub = league.hub;
  const std::string report = hub.read_file("board1.json");
  // Reports that are not of the same quiz, or no reports at all.
  auto replaced = [&](const std::string& from, const std::string& to, bool last = false) {
    std::string text = report;
    text.replace(last ? text.rfind(from) : text.find(from), from.size(), to);
    return text;
  };
  hub.write_file("renamed.json", replaced("\"name\": \"Friday Trivia\"", "\"name\": \"Trivia\""));
  // The quiz keeps its name and only a question's text changes, so the name alone cannot tell the
  // two apart.
  hub.write_file("other.json", replaced("What Is 2 + 2?", "What Is 3 + 3?"));
  hub.write_file("boardless.json", replaced("\"board\": \"Harbour Light BBS\"", "\"board\": \"\""));
  // Still valid JSON, but without the key the callers are listed under.
  hub.write_file("callerless.json", replaced("\"callers\": [", "\"everyone\": ["));
  // Cut off after 100 bytes, the text no longer parses as JSON.
  hub.write_file("broken.json", report.substr(0, 100));
  // Turns the last such number into a string: the JSON still parses and only the kind of the value
  // is wrong.
  hub.write_file("strange.json", replaced("\"share\": 100.0", "\"share\": \"all\"", true));
  {
    const CommandRun poll =
        run_in(league.first.dir, "ztsysop", {"report", "2", "--format", "json"});
    hub.write_file("poll.json", poll.output);
  }
  DoorDir& dir = league.first.dir;
  // A plain file whose name is later given as the output directory.
  dir.write_file("notes.txt", "mine\n");
  // The directory must exist before about.txt is written into it. That file is what makes the
  // command refuse the directory.
  std::filesystem::create_directory(dir.file_path("site"));
  dir.write_file("site/about.txt", "the board's own page\n");
  // Each row names the directory to run in, the arguments and the whole error text with its
  // newline. In the rows that compare two reports, board1.json comes first and is the one the
  // second is measured against; the reports that are faulty in themselves are mostly given alone.
  const struct {
    const DoorDir* in;
    std::vector<std::string> args;
    std::string error;
  } refusals[] = {
      {&dir,
       {"report", "all", "--format", "csv"},
       "ztsysop: report all: --format takes text, json, html, ansi or ascii, not \"csv\"\n"},
      {&dir,
       {"report", "all", "--format", "html"},
       "ztsysop: report all --format html writes a set of pages: give --output-dir DIR\n"},
      {&dir,
       {"report", "1", "--output-dir", "pages"},
       "ztsysop: --output-dir is for report all --format html; give --output FILE\n"},
      {&dir,
       {"report", "all", "--format", "html", "--output-dir", "notes.txt"},
       "ztsysop: notes.txt: is no directory; give the directory the pages go in\n"},
      {&dir,
       {"report", "all", "--format", "html", "--output-dir", "site"},
       "ztsysop: site: holds about.txt, which is no page of a report's set; give a directory of "
       "its own\n"},
      {&dir,
       {"report", "1", "--config", "NOSUCH.CFG"},
       "ztsysop: NOSUCH.CFG: cannot read the configuration\n"},
      {&hub, {"league"}, "ztsysop: league: which reports? (ztsysop league FILE... [--format F])\n"},
      {&hub,
       {"league", "board1.json", "--format", "csv"},
       "ztsysop: league: --format takes text, ansi, ascii, json or html, not \"csv\"\n"},
      {&hub, {"league", "board1.json", "missing.json"}, "ztsysop: missing.json: cannot read it\n"},
      {&hub, {"league", "board1.json", "broken.json"}, "ztsysop: broken.json: is no JSON report\n"},
      {&hub,
       {"league", "board1.json", "poll.json"},
       "ztsysop: poll.json: is the report of a poll; a league ranks a quiz\n"},
      {&hub,
       {"league", "board1.json", "renamed.json"},
       "ztsysop: renamed.json: is a report of \"Trivia\", not of \"Friday Trivia\" "
       "(board1.json)\n"},
      {&hub,
       {"league", "board1.json", "other.json"},
       "ztsysop: other.json: asks other questions than board1.json (another quiz of that name)\n"},
      {&hub,
       {"league", "board1.json", "board1.json"},
       "ztsysop: board1.json: is board \"Harbour Light BBS\" again (board1.json)\n"},
      {&hub,
       {"league", "boardless.json"},
       "ztsysop: boardless.json: names no board (make it where the door's configuration is, or "
       "with --config)\n"},
      {&hub,
       {"league", "callerless.json"},
       "ztsysop: callerless.json: lists no callers (make it with ztsysop report N --format "
       "json)\n"},
      {&hub,
       {"league", "strange.json"},
       "ztsysop: strange.json: holds a value of the wrong kind for a report\n"},
  };
  for (const auto& c : refusals) {
    // Listed anew for each case, so that a file left by one refusal is blamed on that case and not
    // on the next.
    const std::vector<std::string> before = dir_names(*c.in);
    const CommandRun run = run_in(*c.in, "ztsysop", c.args);
    EXPECT_EQ(run.exit_code, 1) << c.error;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(run.output, "") << c.error;
    EXPECT_EQ(dir_names(*c.in), before) << c.error;
  }
  // Checks the contents as well: the foreign file must come through the refused run unchanged.
  EXPECT_EQ(dir.read_file("site/about.txt"), "the board's own page\n");
}

}  // namespace
