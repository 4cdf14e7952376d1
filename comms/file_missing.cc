#include "comms/leave.h"
#include "platform/dos/dos_file.h"

// Every reason a file cannot be opened for reading counts alike: no such file,
// no such path, no access, a directory.
int16_t file_missing(const std::string& name) {
  DosError error = kDosOk;
  DosFile file = DosFile::open(name, DosAccess::kRead, &error);
  return error == kDosOk && file.is_open() ? 0 : 1;
}
