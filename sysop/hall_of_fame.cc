#include "sysop/hall_of_fame.h"

#include <algorithm>

#include "common/blanks.h"
#include "common/caller_names.h"

namespace {
constexpr size_t kNumbers = 65536;
}  // namespace

HallOfFame::HallOfFame() : correct_(kNumbers, 0), taken_(kNumbers, 0), last_quiz_(kNumbers, 0) {}

void HallOfFame::start_quiz() { ++quizzes_; }

void HallOfFame::add(const ResponseBlock& block) {
  for (size_t i = 0; i < block.size(); ++i) {
    const auto number = static_cast<uint16_t>(block.user_number(i));
    if (last_quiz_[number] == quizzes_) continue;
    if (taken_[number] == 0) order_.push_back(number);
    last_quiz_[number] = quizzes_;
    ++taken_[number];
    correct_[number] += block.correct_count(i);
  }
}

std::vector<HallEntry> HallOfFame::ranked() const {
  std::vector<uint16_t> order = order_;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint16_t a, uint16_t b) { return correct_[a] > correct_[b]; });
  std::vector<int16_t> numbers(order.size());
  for (size_t i = 0; i < order.size(); ++i) numbers[i] = static_cast<int16_t>(order[i]);
  const std::vector<std::string> names = StoredNames(numbers);
  std::vector<HallEntry> out(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    out[i] = {static_cast<int32_t>(i + 1), trim_trailing_blanks(names[i]), numbers[i],
              correct_[order[i]], taken_[order[i]]};
  }
  return out;
}

std::vector<HallEntry> GatherHall(const std::vector<MenuRecord>& menu, int32_t* quizzes) {
  HallOfFame hall;
  for (const MenuRecord& record : menu) {
    if (!record.is_quiz()) continue;
    hall.start_quiz();
    ReadResponseBlocks(record, [&](const ResponseBlock& block) { hall.add(block); });
  }
  if (quizzes != nullptr) *quizzes = hall.quizzes();
  return hall.ranked();
}
