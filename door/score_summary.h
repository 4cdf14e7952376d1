#pragma once

#include <cstdint>
#include <string>

struct MenuRecord;
struct ResponseTally;

// The summary lines of a quiz: the caller's right answers and their share
// when the caller has a record (OwnResponse), and the average of all callers;
// with point values also the points and their average.
void ShowScoreSummary(const MenuRecord& menu);
// The same from a tally of the whole file already made; `found` tells whether
// the caller has a record in it.
void ShowScoreSummary(const MenuRecord& menu, const ResponseTally& tally, bool found);
