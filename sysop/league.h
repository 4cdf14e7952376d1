#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A league across boards: the JSON reports of one quiz from several boards
// (`ztsysop report N --format json` on each, copied however the sysops copy
// files), every caller of every board ranked together, the board's name
// beside each. Texts are UTF-8, as the reports hold them.
struct LeagueBoard {
  std::string board;
  std::string path;  // the report it came from
  int64_t responses = 0;
  double average = 0;
  std::string made;
};

struct LeagueEntry {
  int32_t rank = 0;  // from 1
  std::string name;
  std::string board;
  int64_t correct = 0;
  int64_t points = 0;
  int64_t share_tenths = 0;  // the caller's right answers, in tenths of a percent
};

struct League {
  std::string name;  // the quiz's, from its menu entry
  std::string file;
  std::string tag_line;
  bool points = false;  // ranked by points, as the quiz's top ten is
  std::vector<LeagueBoard> boards;
  std::vector<LeagueEntry> callers;
  std::string made;  // when the league was made
};

// Reads the reports at `paths` and ranks their callers: the quiz's key
// (points where it awards them, else right answers), highest first; equal
// keys in the order the reports were given, each board's in its own order.
// Refuses, naming the file, one that cannot be read, is no JSON report of a
// quiz with its callers and its board's name, or is of another quiz than the
// first (another name, other questions), and a board given twice.
League ReadLeague(const std::vector<std::string>& paths);
