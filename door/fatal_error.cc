/*
 * Turns failures into a message on the screen and an orderly end of the program.
 * WithFatalErrorHandler runs the body and maps whatever it throws to an error number;
 * HandleFatalError then notes the reason, draws the message, waits, closes the line and ends the
 * program. ProgramExit is the one exception let through unchanged, since it is how the program
 * ends itself.
 */
#include "door/fatal_error.h"

#include <new>
#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "platform/bios/bios_video.h"
#include "platform/console/ending_note.h"
#include "platform/process/program_exit.h"
#include "platform/process/run_error.h"

const char* fatal_error_explanation(int number) {
  switch (number) {
    case kErrIllegalFunctionCall:
      return "This error indicates a variable has been loaded improperly.";
    case kErrBadFileNameOrNumber: return "This indicates that a file name or file handle is bad.";
    case kErrFileNotFound: return "This indicates that a necessary file cannot be found.";
    case kErrDeviceIo: return "This is a device I/O error.  A hardware problem.";
    case kErrDiskFull: return "This is a 'disk full' error.";
    case kErrInputPastEnd:
      return "The door is attempting to read past the end of a file.  Check configuration.";
    case kErrBadFileName: return "Bad file name error.";
    case kErrPermissionDenied: return "Permission denied error.  A network conflict?";
    case kErrPathFileAccess:
    case kErrPathNotFound: return "This is a path/file access error.";
    default: return "";
  }
}

void HandleFatalError(int number, const std::string& detail) {
  const std::string crlf = "\r\n";  // the error may come before the call is set up
  // Noted before anything is drawn, because the wait below may end the call early and the reason
  // must be recorded by then.
  note_ending("Fatal Program Error " + std::to_string(number) +
              (detail.empty() ? "" : " (" + detail + ")") + ": " + fatal_error_explanation(number));
  // Scrolling by zero lines is the BIOS way to clear a window: here rows 0 to 22 over all 80
  // columns, leaving the row below alone.
  bios_scroll_up(0, 0x07, 0, 0, 22, 79);
  bios_set_cursor(0, 0);
  put_text(crlf + crlf + "Fatal Program Error.  Runtime Error # = " + " " + std::to_string(number) +
           crlf + crlf);
  put_text(crlf + crlf + fatal_error_explanation(number) + crlf + crlf);
  // Time to read the message; a caller who has gone, or a board that hangs
  // up or stops the door, is not kept waiting for it.
  wait_seconds(5, end_call_if_line_gone);
  // A local call has no serial line to close.
  if (!door_call.LocalMode) serial_close();
  end_program(0);
}

void WithFatalErrorHandler(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramExit&) {
    // This clause must stay ahead of the catch-all, which would otherwise report an ordinary
    // ending as an internal error.
    throw;
  } catch (const RunError& error) {
    // An exception leaving a handler is not caught by the clauses beside it, so the ending started
    // here passes out of this function.
    HandleFatalError(error.number(), error.what());
  } catch (const std::bad_alloc&) {
    HandleFatalError(kErrOutOfMemory);
  } catch (...) {
    HandleFatalError(kErrInternal);
  }
  end_program(0);
}
