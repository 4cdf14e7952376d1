#pragma once

#include <string>

#include "platform/dos/dos_error.h"

struct stat;

// DOS names on the Linux file system.
//
// A DOS name is turned into a host path this way:
// - "\" becomes "/";
// - a drive letter ("D:") stands for the host directory of the setting
//   ZT_DRIVE_D; a letter without the setting is path not found (3);
// - without a drive letter the current drive is meant; a name starting with
//   "\" starts at that drive's root, any other name at the current directory;
// - each component that is missing under its exact name is looked up without
//   regard to case, so DOOR.SYS finds door.sys; a last component found under
//   neither is a new file and keeps the name as given (the programs give upper
//   case). A missing directory on the way is path not found (3).
//
// The current drive is the ZT_DRIVE_ setting whose directory holds the host
// working directory (the deepest one). When no setting holds it, the current
// drive is C: and stands for the host root "/" (unless ZT_DRIVE_C is set
// elsewhere, then the first free letter after it). The current directory of the
// current drive is the host working directory; the other drives keep theirs
// here, as DOS keeps one per drive.

// The host path for `dos_name`, or 3 when a directory on the way is missing or
// the drive has no setting. The file itself need not exist.
DosError dos_resolve_path(const std::string& dos_name, std::string* host_path);

// DOS function 19h: the current drive, 0 for A.
int dos_current_drive();

// DOS function 0Eh: makes `drive` (0 for A) current and moves to the current
// directory DOS remembers for it. 15 (invalid drive) for a drive with no setting.
DosError dos_set_current_drive(int drive);

// DOS function 47h: the current directory of `drive` (0 the current drive,
// 1 for A) without drive and leading backslash, components separated by "\";
// the root is "". Host names are given as they are on the disk.
DosError dos_get_current_dir(int drive, std::string* path);

// DOS function 3Bh: changes the current directory of the name's drive (the
// current drive when the name has none) to `dos_path`; 3 when it is not a
// directory. Changing another drive's directory does not make it current.
DosError dos_change_dir(const std::string& dos_path);

// True when DOS would show the host file read-only (attribute 01h): nobody may
// write it, or its owner may not. Root's power to write it anyway is not DOS's.
bool dos_host_read_only(const struct stat& st);

// Forgets the current drive and the drives' directories, so that they are found
// again from the settings and the working directory (tests that change them).
void dos_reset_drives();
