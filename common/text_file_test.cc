/*
 * Writes small files into a test directory and reads them back through TextFile. The tests compare
 * whole line lists for different line ends, step past the end of a one-line file, and open names
 * that do not exist, both by the throwing constructor and by open(), which reports through its
 * error argument.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

std::vector<std::string> all_lines(const std::string& name) {
  TextFile file(name);
  std::vector<std::string> lines;
  while (!file.at_end()) lines.push_back(file.read_line());
  return lines;
}

TEST(TextFile, ReadsLinesLikeLineInput) {
  TestDir dir;
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
    // clang-format off
  } cases[] = {
      {"", {}},
      {"ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"ONE\nTWO\n", {"ONE", "TWO"}},          // Linux line ends
      {"ONE\rTWO", {"ONE", "TWO"}},            // bare CR; last line without an end
      {"\r\n\r\nX\r\n", {"", "", "X"}},
      {"A\n\r\nB", {"A", "", "B"}},
      {"A\r\nB\r\n\x1A" "garbage\r\n", {"A", "B"}},  // Ctrl-Z ends a DOS text file
      {" lead and trail  \r\n", {" lead and trail  "}},
      {std::string(5000, 'x') + "\r\nY", {std::string(5000, 'x'), "Y"}},  // across chunks
  };
  // clang-format on
  for (const Case& c : cases) {
    // Written in upper case and read in lower case, so each case also relies on DOS names ignoring
    // case.
    dir.write("DOOR.SYS", c.bytes);
    EXPECT_EQ(all_lines("door.sys"), c.lines) << c.bytes.substr(0, 20);
  }
}

TEST(TextFile, ReadingPastTheEndIsInputPastEnd) {
  TestDir dir;
  dir.write("CONFIG.CFG", "ONLY\r\n");
  TextFile file("CONFIG.CFG");
  EXPECT_FALSE(file.at_end());
  EXPECT_EQ(file.read_line(), "ONLY");
  // The CR LF closes ONLY and does not start an empty second line.
  EXPECT_TRUE(file.at_end());
  try {
    file.read_line();
    ADD_FAILURE() << "read past the end";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrInputPastEnd);
  }
}

TEST(TextFile, OpenFailures) {
  TestDir dir;
  try {
    TextFile file("MISSING.TXT");
    ADD_FAILURE() << "opened a missing file";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
  DosError error;
  TextFile file = TextFile::open("NODIR\\X.TXT", &error);
  EXPECT_EQ(error, kDosPathNotFound);
  EXPECT_FALSE(file.is_open());
  // A file that never opened counts as ended, so a loop like the one in all_lines stops at once.
  EXPECT_TRUE(file.at_end());
  EXPECT_THROW(file.read_line(), RunError);
}

}  // namespace
