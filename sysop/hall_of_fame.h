#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/response_file.h"

// The hall of fame across every quiz on the menu: callers ranked by their
// right answers summed over the quizzes, with how many quizzes each took.
// Equal sums are ordered as the door's top ten orders equal scores, by who
// came first: here the caller whose first record comes first, the quizzes
// taken in menu order and each response file in file order. A caller counts
// once a quiz, at the first record there (the door refuses a second attempt).
struct HallEntry {
  int32_t rank = 0;  // the place, from 1
  std::string name;  // the caller file's name, trailing blanks removed
  int16_t number = 0;
  int64_t correct = 0;
  int32_t quizzes = 0;
};

class HallOfFame {
 public:
  HallOfFame();
  // The records after this belong to the next quiz.
  void start_quiz();
  // A block of the current quiz's records, in file order.
  void add(const ResponseBlock& block);
  int32_t quizzes() const { return quizzes_; }
  // Every caller who took a quiz, ranked, with the names read in one go.
  std::vector<HallEntry> ranked() const;

 private:
  int32_t quizzes_ = 0;
  std::vector<int64_t> correct_;    // by caller number (its 16 bits)
  std::vector<int32_t> taken_;      // quizzes taken
  std::vector<int32_t> last_quiz_;  // the last quiz counted, so each counts once
  std::vector<uint16_t> order_;     // the callers in the order first seen
};

// The hall of fame of every quiz of `menu`, each response file read once.
std::vector<HallEntry> GatherHall(const std::vector<MenuRecord>& menu, int32_t* quizzes = nullptr);
