#pragma once

#include <string>

#include "sysop/selection_results.h"

// The results as one JSON object (UTF-8), through nlohmann-json: selection,
// name, type, responses, questions [{number, text, correct, answers [{letter,
// text, count, percent}]}] and for a quiz average, points_average (with
// points), score_counts [{correct, callers}] and top_ten [{name, correct,
// points}]. Shares are numbers with one decimal (41.7).
std::string ReportJson(const SelectionResults& results);
