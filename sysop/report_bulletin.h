#pragma once

#include <string>
#include <vector>

#include "sysop/bulletin.h"
#include "sysop/hall_of_fame.h"
#include "sysop/selection_results.h"

// A selection's results as a bulletin for the board (see bulletin.h), in the
// door's palette and its top ten's layout: the title and tag line, the
// responses, for a quiz the average and the top ten with each caller's share
// of right answers, for a poll every question's answers with their shares;
// the timed-out answers, and when it was made.
std::string ReportBulletin(const SelectionResults& results, BulletinKind kind);

// The pieces the bulletin of every selection shares with it.
namespace bulletin_parts {

// "Z-T Door " and the title, centred as the door's top ten centres its own.
Bulletin::Line Title(const std::string& what, const std::string& name);
Bulletin::Line Rule();
Bulletin::Line Made(const std::string& made);
// The heading and the rows of ranked callers, each with the share of its
// right answers as a bar.
std::vector<Bulletin::Line> Ranked(const std::vector<TopTenRow>& rows, size_t most, bool points);
std::vector<Bulletin::Line> Hall(const std::vector<HallEntry>& callers, size_t most);

}  // namespace bulletin_parts
