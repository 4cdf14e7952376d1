/*
 * Runs small bodies through run_local_program on a headless console and checks the exit code, the
 * screen and standard error. The wording for each kind of exception is checked directly through
 * unforeseen_error_text, without starting a console.
 */
#include "local/local_session.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <new>

#include "local/console_text.h"
#include "platform/dos/dos_error.h"
#include "platform/process/run_error.h"
#include "platform/screen/pc_screen.h"

namespace {

class LocalSession : public ::testing::Test {
 protected:
  // Settings from the surrounding environment would change the run, and text left by an earlier
  // test would shift the rows.
  void SetUp() override {
    setenv("ZT_CONSOLE", "headless", 1);
    unsetenv("ZT_KEYS");
    unsetenv("ZT_SCREEN");
    reset_pc_screen();
  }
};

TEST_F(LocalSession, ReturnsZeroOrTheCodeTheToolEndedWith) {
  EXPECT_EQ(run_local_program("tool", [] { print("fine"); }), 0);
  // end_program leaves the body by throwing ProgramExit, whose code becomes the return value
  // rather than an error.
  EXPECT_EQ(run_local_program("tool", [] { end_program(3); }), 3);
}

TEST_F(LocalSession, AnUnforeseenErrorIsNamedOnScreenAndOnStandardError) {
  testing::internal::CaptureStderr();
  const int code = run_local_program("ztmaker", [] { check_dos(kDosDiskFull, "ABC.QUE"); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, kLocalErrorExit);
  EXPECT_EQ(err, "ztmaker: Disk full (run-time error 61): ABC.QUE: DOS error 39\n");
  // An empty line is printed before the message, so it lands on the second row, index 1.
  EXPECT_NE(pc_screen().row_text(1).find("Disk full (run-time error 61)"), std::string::npos);
}

TEST_F(LocalSession, NamesEveryKindOfEscapingError) {
  struct Case {
    std::exception_ptr error;
    std::string text;
  };
  // The RunError with empty detail must end without ": ". The last case throws a DosError value,
  // which is no std::exception and needs its own handler.
  const Case cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "Out of memory (run-time error 7)"},
      {std::make_exception_ptr(RunError(kErrPermissionDenied, "X.QUE: DOS error 19")),
       "Permission denied (run-time error 70): X.QUE: DOS error 19"},
      {std::make_exception_ptr(RunError(99, "")), "Unprintable error (run-time error 99)"},
      {std::make_exception_ptr(std::runtime_error("odd")), "Unexpected error: odd"},
      {std::make_exception_ptr(kDosGeneralFailure), "DOS error 31"},
  };
  for (const Case& c : cases) EXPECT_EQ(unforeseen_error_text(c.error), c.text);
}

}  // namespace
