#pragma once

struct MenuRecord;

// The results walk: every question again with the share of callers who chose
// each answer, the caller's own answer and, where the selection shows it, the
// correct one; then, for a quiz, the score summary. Open to callers who have
// answered the selection, and to the sysop.
void ShowResults(const MenuRecord& menu);
