#pragma once

#include <stdexcept>
#include <string>

// A failure the program did not foresee, numbered the way the BASIC run-time
// numbers its errors. The door's fatal-error handler shows the number and a
// one-line explanation; the local tools stop with the message.
enum RunErrorNumber : int {
  kErrIllegalFunctionCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrInternal = 51,  // a failure of the program itself, not of a file or a device
  kErrBadFileNameOrNumber = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileAlreadyExists = 58,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrBadRecordNumber = 63,
  kErrBadFileName = 64,
  kErrTooManyFiles = 67,
  kErrPermissionDenied = 70,
  kErrDiskNotReady = 71,
  kErrRename = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& detail) : std::runtime_error(detail), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] inline void raise_run_error(int number, const std::string& detail) {
  throw RunError(number, detail);
}
