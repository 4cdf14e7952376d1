#include "common/answer_counts.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__) && defined(__GNUC__)
// Wider vectors where the processor has them, each record loaded once and
// every letter's sums kept in registers: with AVX2 thirty-two questions a
// vector (two cover the fifty, the second from byte 20, its first fourteen
// lanes the first's last), with AVX-512 all fifty in one (a load of 64
// bytes from the answers' first reaches ten bytes into the next record,
// which is not counted; the block's last record is copied out for it).
#define ZT_WIDE_COUNTS 1
using WideLanes = uint8_t __attribute__((vector_size(32)));

struct WideLayout {
  size_t at[2];
  size_t first_question[2];
  size_t skipped[2];
};
constexpr WideLayout kWide = {{kAnswersAt, kAnswersAt + 18}, {1, 19}, {0, 14}};

template <typename V, size_t kVectors, size_t kLetters>
[[gnu::always_inline]] inline void count_records(const char* records, size_t n,
                                                 const uint8_t* letters, int32_t* counts,
                                                 size_t questions, const WideLayout& layout) {
  V sums[kLetters][kVectors] = {};
  V wanted[kLetters];
  for (size_t l = 0; l < kLetters; ++l) wanted[l] = V{} + letters[l];
  auto add = [&](const char* record) {
#pragma GCC unroll 2
    for (size_t j = 0; j < kVectors; ++j) {
      V lanes;
      std::memcpy(&lanes, record + layout.at[j], sizeof lanes);
      // A match is all ones: taking it away adds one. Unrolled, so that the
      // sums stay in registers.
#pragma GCC unroll 8
      for (size_t l = 0; l < kLetters; ++l) sums[l][j] -= reinterpret_cast<V>(lanes == wanted[l]);
    }
  };
  for (const char* record = records; record != records + n * kRecord; record += kRecord) {
    add(record);
  }
  for (size_t l = 0; l < kLetters; ++l) {
    for (size_t j = 0; j < kVectors; ++j) {
      for (size_t lane = layout.skipped[j]; lane < sizeof(V); ++lane) {
        const size_t k = layout.first_question[j] + lane;
        if (k > questions) break;
        counts[(k - 1) * 256 + letters[l]] += sums[l][j][lane];
      }
    }
  }
}

template <size_t kVectors, size_t kLetters>
[[gnu::target("avx2")]] void count_wide(const char* records, size_t n, const uint8_t* letters,
                                        int32_t* counts, size_t questions) {
  count_records<WideLanes, kVectors, kLetters>(records, n, letters, counts, questions, kWide);
}

// AVX-512 compares into a mask and adds one under it: two instructions a
// letter, no mask turned back into a vector.
template <size_t kLetters>
[[gnu::target("avx512f,avx512bw")]] void count_widest(const char* records, size_t n,
                                                      const uint8_t* letters, int32_t* counts,
                                                      size_t questions) {
  __m512i sums[kLetters];
  __m512i wanted[kLetters];
  for (size_t l = 0; l < kLetters; ++l) {
    sums[l] = _mm512_setzero_si512();
    wanted[l] = _mm512_set1_epi8(static_cast<char>(letters[l]));
  }
  const __m512i ones = _mm512_set1_epi8(1);
  // The block's last record is copied out: a load there would pass the end.
  char last[kRecord + 64] = {};
  std::memcpy(last, records + (n - 1) * kRecord, kRecord);
  for (size_t i = 0; i < n; ++i) {
    const char* record = i + 1 < n ? records + i * kRecord : last;
    const __m512i lanes = _mm512_loadu_si512(record + kAnswersAt);
    // Unrolled, so that the sums stay in registers.
#pragma GCC unroll 8
    for (size_t l = 0; l < kLetters; ++l) {
      sums[l] =
          _mm512_mask_add_epi8(sums[l], _mm512_cmpeq_epi8_mask(lanes, wanted[l]), sums[l], ones);
    }
  }
  for (size_t l = 0; l < kLetters; ++l) {
    alignas(64) uint8_t counted[64];
    _mm512_store_si512(counted, sums[l]);
    for (size_t k = 1; k <= questions; ++k) counts[(k - 1) * 256 + letters[l]] += counted[k - 1];
  }
}

enum class Width { kSixteen, kThirtyTwo, kSixtyFour };

Width widest() {
  static const Width width = __builtin_cpu_supports("avx512bw") != 0 ? Width::kSixtyFour
                             : __builtin_cpu_supports("avx2") != 0   ? Width::kThirtyTwo
                                                                     : Width::kSixteen;
  return width;
}

template <size_t kLetters>
void count_wide_letters(const char* records, size_t n, const uint8_t* letters, int32_t* counts,
                        size_t questions, Width width) {
  if (width == Width::kSixtyFour) {
    count_widest<kLetters>(records, n, letters, counts, questions);
  } else if (questions <= 32) {
    count_wide<1, kLetters>(records, n, letters, counts, questions);
  } else {
    count_wide<2, kLetters>(records, n, letters, counts, questions);
  }
}

void count_wide(const char* records, size_t n, const std::string& letters, int32_t* counts,
                size_t questions, Width width) {
  const auto* codes = reinterpret_cast<const uint8_t*>(letters.data());
  switch (letters.size()) {
    case 1: count_wide_letters<1>(records, n, codes, counts, questions, width); break;
    case 2: count_wide_letters<2>(records, n, codes, counts, questions, width); break;
    case 3: count_wide_letters<3>(records, n, codes, counts, questions, width); break;
    case 4: count_wide_letters<4>(records, n, codes, counts, questions, width); break;
    case 5: count_wide_letters<5>(records, n, codes, counts, questions, width); break;
    case 6: count_wide_letters<6>(records, n, codes, counts, questions, width); break;
    case 7: count_wide_letters<7>(records, n, codes, counts, questions, width); break;
    default: count_wide_letters<8>(records, n, codes, counts, questions, width); break;
  }
}
#endif

// For the tests: the narrower ways counted too, on a processor with wider.
bool narrow_only = false;

}  // namespace

AnswerCounts::AnswerCounts(size_t questions, const std::string& letters)
    : questions_(std::min(questions, kAnswers)), counts_(questions_ * 256, 0) {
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
  if (correct >= 0 && static_cast<size_t>(correct) < with_correct_.size()) {
    return with_correct_[static_cast<size_t>(correct)];
  }
  return with_other_correct_.empty() ? 0 : with_other_correct_[static_cast<uint16_t>(correct)];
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
    if (static_cast<uint16_t>(right) < with_correct_.size()) [[likely]] {
      ++with_correct[right];
      if (right > highest_) highest_ = right;
    } else {
      if (with_other_correct_.empty()) with_other_correct_.assign(65536, 0);
      ++with_other_correct_[static_cast<uint16_t>(right)];
      lowest_ = std::min(lowest_, right);
      highest_ = std::max(highest_, right);
    }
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
#ifdef ZT_WIDE_COUNTS
  const Width width = narrow_only ? Width::kSixteen : widest();
  if (width != Width::kSixteen) {
    count_wide(records, n, letters_, counts_.data(), questions_, width);
    return;
  }
#endif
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

void AnswerCounts::count_sixteen_at_a_time(bool only) { narrow_only = only; }
