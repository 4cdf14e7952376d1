#pragma once

#include <string>

#include "sysop/json_text.h"
#include "sysop/selection_results.h"

// The results as one JSON object (UTF-8), laid out as nlohmann-json's
// dump(2) lays it out: selection, name, type, file, tag_line, board (line 2
// of the door's configuration, empty when unknown), made ("YYYY-MM-DD
// HH:MM"), responses, questions [{number, text (its lines joined), correct,
// answers [{letter, text, count, percent}], timed_out, timed_out_percent}]
// and for a quiz average, points_average (with points), score_counts
// [{correct, callers}], top_ten [{rank, name, correct, points, share}] and
// callers (every caller, as top_ten, from GatherResults with
// ResultsDetail::kEveryCaller). Shares are numbers with one decimal (41.7).
std::string ReportJson(const SelectionResults& results);
// The same object without callers written at the writer's place, for a
// document of several selections.
void WriteReportJson(const SelectionResults& results, JsonText* json);
