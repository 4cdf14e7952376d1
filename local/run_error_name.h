#pragma once

#include <string>

// The BASIC run-time's own name for an error number ("Disk full", "File not
// found"), the words the local tools stop with; "Unprintable error" for a
// number it has no name for.
std::string run_error_name(int number);
