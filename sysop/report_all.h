#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sysop/bulletin.h"
#include "sysop/report_hall.h"
#include "sysop/selection_results.h"

// Every selection of the menu at once, with the hall of fame, each response
// file read once for both.
struct AllResults {
  std::vector<SelectionResults> selections;
  HallReport hall;
};
AllResults GatherAll(const std::string& board, const std::string& made, bool show_answers = false);

// Every selection's text report, then the hall of fame.
std::string ReportAllText(const AllResults& all);
// One document: board, made, selections (each as the selection's own report,
// without its callers) and hall_of_fame.
std::string ReportAllJson(const AllResults& all);
// One bulletin: every quiz's top three, each poll's responses, then the hall
// of fame's first ten.
std::string ReportAllBulletin(const AllResults& all, BulletinKind kind);
// The pages of a set, file name and text: index.html (every selection: its
// title, kind, responses, average, a link; the hall of fame's first ten),
// one page per selection and hall.html.
using PageSet = std::vector<std::pair<std::string, std::string>>;
PageSet ReportAllPages(const AllResults& all);
