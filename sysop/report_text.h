#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as plain UTF-8 text for a terminal or a mail, with the numbers
// as the door's screens show them.
std::string ReportText(const SelectionResults& results);
