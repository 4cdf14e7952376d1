#pragma once

#include <string>

// Before a command changes the door's directory: a refusal that says what the
// user lacks, "/srv/bbs/doors/zt: permission denied", rather than the DOS
// error of the first file the change would have failed to make.

// The current directory, when this user may not write it (make, rename or
// delete a file there).
void RequireWritableDirectory();
// The file `name` of the current directory, when this user may not write it;
// a missing file needs the directory.
void RequireWritableFile(const std::string& name);
