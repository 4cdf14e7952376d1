#pragma once

#include <string>
#include <vector>

#include "tests/door_harness.h"

// A small board for the reports' byte-exact tests: its configuration names it;
// callers, one of them with a CP437 letter and one with characters HTML
// escapes; a timed quiz with points and a tag line whose second question runs
// over two typed lines, a poll, and an untimed quiz. `board` names it and
// `callers` picks who answered (the league's boards differ in both).
struct ReportBoard {
  DoorDir dir;
  explicit ReportBoard(const std::string& board = "Harbour Light BBS", int variant = 0);
};

// The quiz's response records of the first board, caller by caller: a
// league's other boards take other callers and scores.
std::string trivia_responses(int variant);
