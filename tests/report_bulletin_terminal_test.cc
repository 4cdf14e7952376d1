// The bulletins as a caller's ANSI terminal draws them: each page of a
// bulletin on an 80 x 25 terminal (tmux), CP437 turned into the terminal's
// UTF-8 as a caller's terminal program does, shows every line as written on
// a row of its own (nothing wraps, nothing is left over) in the door's
// colours, and leaves the terminal's colours as they were.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/screen/cp437_text.h"
#include "tests/command_run.h"
#include "tests/report_fixture.h"
#include "tests/tmux_session.h"

namespace {

// The bulletin's lines, CR LF taken off.
std::vector<std::string> lines_of(const std::string& bulletin) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = bulletin.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(bulletin.substr(from, end - from));
  }
  lines.push_back(bulletin.substr(from));  // after the last line end: the reset
  return lines;
}

// A line as the terminal shows it: no escape codes, UTF-8, no trailing blanks.
std::string shown(const std::string& line) {
  static const std::regex code("\x1b\\[[0-9;]*m");
  std::string text = cp437_to_utf8(std::regex_replace(line, code, ""));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(ReportBulletinTerminal, EachPageDrawsOnAnEightyByTwentyFiveScreenAsWritten) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ReportBoard board;
  for (const char* const what : {"1", "2", "all", "hall"}) {
    const CommandRun run = run_in(board.dir, "ztsysop", {"report", what, "--format", "ansi"});
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const std::vector<std::string> lines = lines_of(run.output);
    EXPECT_EQ(lines.back(), "\x1b[0m") << what << ": the colours are reset at the end";
    for (size_t first = 0; first + 1 < lines.size(); first += 24) {
      // One page: its lines, then a mark after them, on the 25th row of a
      // full page, where the board's pause prompt would be.
      std::string page;
      for (size_t i = first; i < first + 24 && i + 1 < lines.size(); ++i) page += lines[i] + "\r\n";
      page += lines.back() + "END";
      board.dir.write_file("page.ans", page);
      TmuxSession tmux(board.dir.path());
      board.dir.write_file("show.sh", "clear; iconv -f CP437 -t UTF-8 '" +
                                          board.dir.file_path("page.ans") + "'; sleep 60\n");
      tmux.start(board.dir.file_path("show.sh"), 80, 25);
      ASSERT_TRUE(tmux.shows("END")) << what;
      const std::vector<std::string> rows = rows_of(tmux.screen());
      const size_t count = std::min<size_t>(24, lines.size() - 1 - first);
      for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(rows[i], shown(lines[first + i])) << what << ", row " << i + 1;
      }
      // A full page leaves the last row to the prompt; the last page ends early.
      EXPECT_EQ(rows[count], "END") << what;
      for (size_t i = count + 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], "") << what << ", row " << i + 1;
      // Drawn in colour: the rank in light red, the names in yellow, the
      // shares in light green; END in the terminal's own colours.
      const std::string colours = tmux.screen_with_colours();
      if (std::string(what) == "1") {
        EXPECT_TRUE(std::regex_search(colours, std::regex("\x1b\\[[0-9;]*33m[^\x1b]*ANN LEE")))
            << colours;
        EXPECT_TRUE(std::regex_search(colours, std::regex("\x1b\\[[0-9;]*32m100\\.0%"))) << colours;
      }
      EXPECT_TRUE(std::regex_search(colours, std::regex("\x1b\\[(0|39)m(\x1b\\[49m)?END")))
          << colours;
    }
  }
}

}  // namespace
