#pragma once

#include <vector>

#include "common/file_utils.h"

// The question files (*.QUE) of the current directory for a tool's "?" list,
// sorted by name: the directory's own order on Linux means nothing to a sysop.
std::vector<NameSlot> sorted_question_files();
