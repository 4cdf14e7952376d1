#pragma once

#include <cstdint>
#include <string>

// DOS error codes as DOS functions return them (the extended-error numbering).
// Every DOS file service of the platform answers with one of these; 0 is success.
// Codes 19 to 31 are critical errors: 19 + the critical-error number that DOS
// would hand to the interrupt 24h handler (0 write-protected, 2 drive not ready,
// 12 general failure).
enum DosError : int16_t {
  kDosOk = 0,
  kDosInvalidFunction = 1,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInvalidDrive = 15,
  kDosNotSameDevice = 17,
  kDosNoMoreFiles = 18,
  kDosWriteProtected = 19,  // critical error 0: also a read-only file system
  kDosDriveNotReady = 21,   // critical error 2
  kDosGeneralFailure = 31,  // critical error 12: an I/O error of the device
  kDosSharingViolation = 32,
  kDosLockViolation = 33,
  kDosDiskFull = 39,
  kDosFileExists = 80,
};

// The DOS code for a Linux errno. ENOENT maps to 2 (file not found); callers
// that know a directory of the path is missing report 3 themselves.
DosError dos_error_from_errno(int errnum);

// The BASIC run-time error number for a DOS error that the program did not
// expect: 2 -> 53, 3 -> 76, 4 -> 67, 5 -> 75, 6 -> 52, 19 -> 70, 21 -> 71,
// 31 -> 57, 32/33 -> 70, 39 -> 61, 80 -> 58, 17 -> 74; others 57.
int basic_error_number(DosError error);

// Raises the RunError of an unexpected DOS failure on the file `dos_name`
// (an empty name is BASIC's bad file name, 64, whatever the code).
[[noreturn]] void raise_dos_error(DosError error, const std::string& dos_name);

// The usual way to call a DOS file service where a failure is not foreseen:
//   check_dos(file.write_at(pos, data, size), name);
inline void check_dos(DosError error, const std::string& dos_name) {
  if (error != kDosOk) raise_dos_error(error, dos_name);
}
