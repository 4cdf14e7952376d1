#include "comms/current_dir.h"

#include "platform/dos/dos_path.h"

std::string get_current_dir() {
  int drive = dos_current_drive();
  std::string path;
  if (dos_get_current_dir(drive + 1, &path) != kDosOk) return "";
  std::string dir(1, static_cast<char>('A' + drive));
  return dir + ":\\" + path;
}

void set_current_dir(const std::string& dir) {
  int drive = 0;
  if (!dir.empty()) {
    char letter = dir[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    drive = letter - 'A';
    if (drive < 0) drive = 0;
  }
  // Like the DOS services underneath, a drive or directory that is not there
  // leaves things as they were; the caller restores what it saw before.
  dos_set_current_drive(drive);
  dos_change_dir(dir);
}
