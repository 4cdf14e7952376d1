#pragma once

struct MenuRecord;

// The ten best scores of a quiz, ranked by points when it awards them, else by
// right answers, with the caller's own rows blinking and the caller's rank.
void ShowTopTen(const MenuRecord& menu);
