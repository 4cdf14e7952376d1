#include "common/answer_counts.h"

#include <algorithm>
#include <cstring>

#include "common/fixed_field.h"

namespace {

constexpr size_t kRecord = ResponseRecord::kSize;
constexpr size_t kAnswersAt = 2;
constexpr size_t kAnswers = decltype(ResponseRecord::AnswerString)::kWidth;

// Sixteen questions' letters side by side, one byte a question.
using Lanes = uint8_t __attribute__((vector_size(16)));
constexpr size_t kLanes = sizeof(Lanes);
// Where the vectors of a record's answers start: the fourth overlaps the
// third, so that no load reaches past the answer string, and only its last
// two lanes (questions 49 and 50) are new.
constexpr size_t kVectorAt[4] = {kAnswersAt, kAnswersAt + 16, kAnswersAt + 32, kAnswersAt + 34};
constexpr size_t kFirstQuestion[4] = {1, 17, 33, 35};
// A byte's count holds 255 records; then it is added to the totals.
constexpr size_t kChunk = 255;
// Beyond this many letters the byte-wise count is the cheaper.
constexpr size_t kVectorLetters = 8;

Lanes load(const char* bytes) {
  Lanes lanes;
  std::memcpy(&lanes, bytes, sizeof lanes);
  return lanes;
}

// The records holding `letter`, question by question, for up to kChunk
// records: a comparison and a subtraction per sixteen questions a record.
template <size_t kVectors>
void count_letter(const char* records, size_t n, uint8_t letter, Lanes* counted) {
  Lanes sums[kVectors] = {};
  const Lanes wanted = Lanes{} + letter;
  for (const char* record = records; record != records + n * kRecord; record += kRecord) {
    for (size_t j = 0; j < kVectors; ++j) {
      // A match is all ones: taking it away adds one.
      sums[j] -= reinterpret_cast<Lanes>(load(record + kVectorAt[j]) == wanted);
    }
  }
  for (size_t j = 0; j < kVectors; ++j) counted[j] = sums[j];
}

}  // namespace

AnswerCounts::AnswerCounts(size_t questions, const std::string& letters)
    : questions_(std::min(questions, kAnswers)),
      counts_(questions_ * 256, 0),
      with_correct_(65536, 0) {
  for (char c : letters) {
    if (letters_.find(c) == std::string::npos) letters_ += c;
  }
}

int32_t AnswerCounts::count(size_t k, char letter) const {
  // Only the letters asked for are counted the vectors' way.
  if (k < 1 || k > questions_ || letters_.find(letter) == std::string::npos) return 0;
  return counts_[(k - 1) * 256 + static_cast<unsigned char>(letter)];
}

int32_t AnswerCounts::with_correct(int16_t correct) const {
  return with_correct_[static_cast<uint16_t>(correct)];
}

void AnswerCounts::add(const ResponseBlock& block) {
  const size_t n = block.size();
  if (n == 0) return;
  const char* const records = block.record(0);
  records_ += static_cast<int32_t>(n);
  int64_t correct = 0;
  int64_t points = 0;
  int32_t* const with_correct = with_correct_.data();
  for (const char* record = records; record != records + n * kRecord; record += kRecord) {
    const int16_t right = get_int16(record + ResponseRecord::kCorrectCountAt);
    correct += right;
    points += get_int16(record + ResponseRecord::kPointsScoredAt);
    ++with_correct[static_cast<uint16_t>(right)];
  }
  correct_total_ += correct;
  points_total_ += points;
  if (questions_ == 0 || letters_.empty()) return;
  if (letters_.size() > kVectorLetters) {
    add_letters_one_by_one(records, n);
    return;
  }
  for (size_t first = 0; first < n; first += kChunk) {
    add_letters(records + first * kRecord, std::min(kChunk, n - first));
  }
}

void AnswerCounts::add_letters(const char* records, size_t n) {
  // The vectors that hold the questions counted: one for up to 16, the
  // overlapping fourth only past 48.
  const size_t vectors = questions_ <= 48 ? (questions_ + kLanes - 1) / kLanes : 4;
  for (char c : letters_) {
    const auto letter = static_cast<uint8_t>(c);
    Lanes counted[4] = {};
    switch (vectors) {
      case 1: count_letter<1>(records, n, letter, counted); break;
      case 2: count_letter<2>(records, n, letter, counted); break;
      case 3: count_letter<3>(records, n, letter, counted); break;
      default: count_letter<4>(records, n, letter, counted); break;
    }
    for (size_t j = 0; j < vectors; ++j) {
      // The fourth vector's first fourteen lanes were the third's last.
      for (size_t lane = j == 3 ? 14 : 0; lane < kLanes; ++lane) {
        const size_t k = kFirstQuestion[j] + lane;
        if (k > questions_) break;
        counts_[(k - 1) * 256 + letter] += counted[j][lane];
      }
    }
  }
}

void AnswerCounts::add_letters_one_by_one(const char* records, size_t n) {
  int32_t* const counts = counts_.data();
  for (const char* record = records; record != records + n * kRecord; record += kRecord) {
    for (size_t k = 0; k < questions_; ++k) {
      ++counts[k * 256 + static_cast<unsigned char>(record[kAnswersAt + k])];
    }
  }
}
