#pragma once

#include <cstdint>
#include <string>

struct MenuRecord;
struct ResponseRecord;
struct ResponseTally;

// The summary lines of a quiz: the caller's right answers and their share
// when the caller has a record in the file (those of `own`), and the average
// of all callers; with point values also the points and their average.
void ShowScoreSummary(const MenuRecord& menu, const ResponseRecord& own);
// The same from a tally of the whole file already made; `own` is null when
// the caller has no record in it.
void ShowScoreSummary(const MenuRecord& menu, const ResponseTally& tally,
                      const ResponseRecord* own);
