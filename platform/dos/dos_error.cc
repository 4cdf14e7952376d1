/*
 * Carries a failed system call to BASIC in two steps: an errno becomes a DOS error code, and that
 * code becomes the run-time error number that is raised. EACCES, for example, becomes DOS error 5
 * and then BASIC error 75.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

#include "platform/process/run_error.h"

DosError dos_error_from_errno(int errnum) {
  switch (errnum) {
    case 0: return kDosOk;
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    // An existing file counts as access denied here; DosFile::create_new turns that into
    // kDosFileExists once it has found the name present.
    case EEXIST:
    case ENOTEMPTY: return kDosAccessDenied;
    case EBADF: return kDosInvalidHandle;
    case EXDEV: return kDosNotSameDevice;
    case EROFS: return kDosWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kDosDriveNotReady;
    case EBUSY:
    case ETXTBSY: return kDosSharingViolation;
    // On Linux this is the same number as EAGAIN, so a separate case for that would not compile.
    case EWOULDBLOCK: return kDosLockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDosDiskFull;
    default: return kDosGeneralFailure;  // EIO and whatever else the device says
  }
}

// Call it only for a failure: kDosOk has no case and would give the device I/O error.
int basic_error_number(DosError error) {
  switch (error) {
    case kDosFileNotFound:
    case kDosNoMoreFiles: return kErrFileNotFound;
    case kDosPathNotFound:
    case kDosInvalidDrive: return kErrPathNotFound;
    case kDosTooManyOpenFiles: return kErrTooManyFiles;
    case kDosAccessDenied: return kErrPathFileAccess;
    case kDosInvalidHandle: return kErrBadFileNameOrNumber;
    case kDosNotSameDevice: return kErrRename;
    case kDosWriteProtected:
    case kDosSharingViolation:
    case kDosLockViolation: return kErrPermissionDenied;
    case kDosDriveNotReady: return kErrDiskNotReady;
    case kDosDiskFull: return kErrDiskFull;
    case kDosFileExists: return kErrFileAlreadyExists;
    default: return kErrDeviceIo;
  }
}

void raise_dos_error(DosError error, const std::string& dos_name) {
  if (dos_name.empty()) raise_run_error(kErrBadFileName, "bad file name");
  // BASIC error 70 also covers write protection and sharing violations, so the text is what tells
  // a lock timeout apart.
  if (error == kDosLockViolation) {
    raise_run_error(basic_error_number(error),
                    dos_name + ": locked by another program for too long (DOS error 33)");
  }
  raise_run_error(basic_error_number(error),
                  dos_name + ": DOS error " + std::to_string(static_cast<int>(error)));
}
