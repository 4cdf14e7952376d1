/*
 * Runs the ending note against socket pairs standing for the caller's line and the board's log,
 * then reads the far ends to see what each received. ZTDOOR_COM1 has to be set while note_ending
 * runs, because the wire settings are looked up at that moment.
 */
#include "platform/console/ending_note.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/testing/line_pair.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestSocketPair;

// Standard error pointed at `fd` for the life of the object.
class StderrTo {
 public:
  // The real standard error is duplicated first, since dup2 closes what it replaces.
  explicit StderrTo(int fd) : saved_(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
  ~StderrTo() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrTo(const StderrTo&) = delete;
  StderrTo& operator=(const StderrTo&) = delete;

 private:
  int saved_;
};

TEST(EndingNote, WrittenToTheLogButNeverToTheCallersLine) {
  struct Case {
    const char* what;
    bool stderr_is_line;
  } cases[] = {{"a log of its own", false}, {"the line itself", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSocketPair line;
    TestSocketPair log;
    setenv("ZTDOOR_COM1", ("fd:" + std::to_string(line.door_fd())).c_str(), 1);
    {
      StderrTo redirect(c.stderr_is_line ? line.door_fd() : log.door_fd());
      note_ending("first reason");
      note_ending("second reason");
      write_ending_note("ztdoor");
      write_ending_note("ztdoor");  // said once
    }
    unsetenv("ZTDOOR_COM1");
    EXPECT_EQ(read_bytes(line.caller_fd(), 100, 100), "");
    // With standard error on the line, neither socket gets anything: the note was never kept.
    EXPECT_EQ(read_bytes(log.caller_fd(), 100, 100),
              c.stderr_is_line ? "" : "ztdoor: first reason\n");
  }
}

TEST(EndingNote, StdioDoorWhoseBoardJoinedStderrToTheLine) {
  TestSocketPair line;
  const int saved_out = dup(STDOUT_FILENO);
  // Only standard output is moved to the socket; standard error then matches it by inode, which is
  // enough for a stdio wire.
  dup2(line.door_fd(), STDOUT_FILENO);
  setenv("ZTDOOR_COM1", "stdio", 1);
  {
    StderrTo redirect(line.door_fd());
    note_ending("why");
    write_ending_note("ztdoor");
  }
  unsetenv("ZTDOOR_COM1");
  // Put back before the expectation, so that a failure message goes to the real output.
  dup2(saved_out, STDOUT_FILENO);
  close(saved_out);
  EXPECT_EQ(read_bytes(line.caller_fd(), 100, 100), "");
}

}  // namespace
