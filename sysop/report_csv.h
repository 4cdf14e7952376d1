#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as CSV (RFC 4180, UTF-8, CR LF): a heading row, then one row per
// answer: question, letter, text, count, percent, correct ("yes" or "no" for a
// quiz, empty for a poll).
std::string ReportCsv(const SelectionResults& results);
