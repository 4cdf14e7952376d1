/*
 * Maps an error number to its message with one switch over the kErr constants, so the same number
 * gives the same text and no state is kept between calls.
 */
#include "local/run_error_name.h"

#include "platform/process/run_error.h"

std::string run_error_name(int number) {
  switch (number) {
    case kErrIllegalFunctionCall: return "Illegal function call";
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrBadFileNameOrNumber: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrBadFileMode: return "Bad file mode";
    case kErrFileAlreadyOpen: return "File already open";
    case kErrDeviceIo: return "Device I/O error";
    case kErrFileAlreadyExists: return "File already exists";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrBadRecordNumber: return "Bad record number";
    case kErrBadFileName: return "Bad file name";
    case kErrTooManyFiles: return "Too many files";
    case kErrPermissionDenied: return "Permission denied";
    case kErrDiskNotReady: return "Disk not ready";
    case kErrRename: return "Rename across disks";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    // Takes in each number without a case above, so a caller can print the result for whatever
    // number it holds and does not get an empty string.
    default: return "Unprintable error";
  }
}
