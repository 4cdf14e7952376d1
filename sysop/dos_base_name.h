#pragma once

#include <string>

// True when `name` can be the base name of a DOS file: 1 to 8 characters, none
// of them a blank, a control character, a wildcard, a path or drive separator
// or any other character DOS refuses in a name, and no ".". A typed name that
// fails this could find another directory's files or a pattern's, so the
// utility never builds a file name from it.
bool fits_dos_base_name(const std::string& name);
