#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as one self-contained HTML page a board can publish as it is:
// inline CSS, an inline SVG bar chart per question (a bar per answer, its
// length the share, the correct one marked), every number as text too, no
// script and no reference to anything outside the page (its content policy
// forbids fetching), laid out for a phone's narrow screen as well as a wide one.
std::string ReportHtml(const SelectionResults& results);
