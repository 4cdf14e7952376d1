#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as one self-contained HTML page a board can publish as it is:
// inline CSS, an inline SVG bar chart per question (a bar per answer, its
// length the share, the correct one marked), every number as text too, no
// script and no reference to anything outside the page (its content policy
// forbids fetching), laid out for a phone's narrow screen as well as a wide one:
// the scores and the top ten first, then the questions, their lines joined as
// one paragraph, the chart's labels at the body text's size. In a set of
// pages `index_link` names the page of every selection, linked at the top.
std::string ReportHtml(const SelectionResults& results, const std::string& index_link = "");
