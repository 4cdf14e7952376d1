#pragma once

#include <string>
#include <vector>

#include "sysop/bulletin.h"
#include "sysop/hall_of_fame.h"
#include "sysop/json_text.h"

// The hall of fame (hall_of_fame.h) in each of the report's formats. Text,
// CSV, JSON and HTML list every caller; a bulletin, a screen for the board,
// the first ten.
struct HallReport {
  std::vector<HallEntry> callers;
  int32_t quizzes = 0;  // on the menu
  std::string board;
  std::string made;
};

std::string HallText(const HallReport& hall);
std::string HallCsv(const HallReport& hall);
// The callers array at the writer's place.
void WriteHallJson(const HallReport& hall, JsonText* json);
std::string HallJson(const HallReport& hall);
// The table of the callers, the first `most` of them, for a page.
std::string HallHtmlTable(const HallReport& hall, size_t most);
std::string HallHtml(const HallReport& hall, const std::string& index_link = "");
std::string HallBulletin(const HallReport& hall, BulletinKind kind);

// The hall of fame of the menu, and the formats' names.
HallReport GatherHallReport();
