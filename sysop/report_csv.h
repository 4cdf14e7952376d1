#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as CSV (RFC 4180, UTF-8, CR LF): a heading row, then one row per
// answer: question, letter, text, count, percent, correct ("yes" or "no" for a
// quiz, "hidden" where its answers are, empty for a poll); after a question's answers, where its
// timed-out callers are shown, a row for them: letter "#", text "Timed Out", correct empty.
std::string ReportCsv(const SelectionResults& results);
