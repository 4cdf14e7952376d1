#pragma once

struct MenuRecord;

// One attempt at the selection: every question put in turn (against the clock
// when the selection is timed), quiz answers judged at once, and at the end
// one response record appended and, for a quiz, the score summary. An attempt
// broken off before the last answer leaves no record.
void TakeSelection(const MenuRecord& menu);
