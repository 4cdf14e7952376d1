/*
 * Checks the fatal error screen and the exit code by running the handler inside exit_code_of and
 * then reading the local screen back. The first test calls HandleFatalError directly with each
 * number; the second goes through WithFatalErrorHandler with bodies that throw different things.
 */
#include "door/fatal_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "comms/output.h"
#include "door/door_screen_test_support.h"
#include "platform/process/program_exit.h"
#include "platform/process/run_error.h"

namespace {

using FatalError = DoorScreenTest;

// Uses plain numbers instead of the named constants, so a constant that changed its value would be
// noticed here.
TEST_F(FatalError, NumberThenItsExplanationAndExitCodeZero) {
  const struct {
    int number;
    const char* explanation;
  } cases[] = {
      {5, "This error indicates a variable has been loaded improperly."},
      {52, "This indicates that a file name or file handle is bad."},
      {53, "This indicates that a necessary file cannot be found."},
      {57, "This is a device I/O error.  A hardware problem."},
      {61, "This is a 'disk full' error."},
      {62, "The door is attempting to read past the end of a file.  Check configuration."},
      {64, "Bad file name error."},
      {70, "Permission denied error.  A network conflict?"},
      {75, "This is a path/file access error."},
      {76, "This is a path/file access error."},
      {6, ""},  // no explanation line for the others
  };
  for (const auto& c : cases) {
    // Puts old text on the screen, so the exact comparison below also proves that the handler
    // clears it.
    print_line("left over from the screen before", 0, 1);
    EXPECT_EQ(exit_code_of([&] { HandleFatalError(c.number); }), 0);
    // The leading blank is the handler's own; together with the one after the equals sign, two
    // blanks stand before the number.
    const std::string number = " " + std::to_string(c.number);
    EXPECT_EQ(screen(), "\n\nFatal Program Error.  Runtime Error # = " + number + "\n\n\n\n" +
                            c.explanation + "\n" + std::string(16, '\n'))
        << c.number;
  }
}

// Whatever a screen throws ends through the handler under a number; the
// program's own ending is not a failure.
TEST_F(FatalError, EveryExceptionEndsThroughTheHandler) {
  // Each body leaves in its own way; only the last ends the program itself, and its exit code 62
  // must come through unchanged.
  const struct {
    const char* what;
    std::function<void()> body;
    int shown;  // the number on the screen; 0: no fatal error at all
    int exit_code;
  } cases[] = {
      {"run-time error", [] { raise_run_error(kErrFileNotFound, "X.DAT"); }, 53, 0},
      {"out of memory", [] { throw std::bad_alloc(); }, 7, 0},
      {"library error", [] { std::string().at(1); }, 51, 0},
      {"not even an exception class", [] { throw 42; }, 51, 0},
      {"the program's own ending", [] { end_program(62); }, 0, 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the message of the case before would still be there, and the last case, which
    // expects none, would fail.
    clear_screen();
    EXPECT_EQ(exit_code_of([&] { WithFatalErrorHandler(c.body); }), c.exit_code);
    const std::string shown = "Runtime Error # =  " + std::to_string(c.shown);
    // For the case with 0 this checks that no number is shown; the next check makes sure the
    // heading is missing too.
    EXPECT_EQ(shows(shown), c.shown != 0) << screen();
    EXPECT_EQ(shows("Fatal Program Error."), c.shown != 0);
  }
}

}  // namespace
