/*
 * Counts a selection's response file in one pass and turns the totals into results for a report.
 * GatherResults reads the questions first, because the letters to count come from their answers,
 * then hands each block of responses to the counters and, for a quiz, to the ranking and
 * BestOfEachCaller. Shares, averages and rows are worked out after that pass, when the totals are
 * complete. Names are looked up last, for ranked records only.
 */
#include "sysop/selection_results.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/answer_counts.h"
#include "common/blanks.h"
#include "common/caller_file.h"
#include "common/caller_names.h"
#include "common/fixed_field.h"
#include "common/percent_text.h"
#include "common/question_file.h"
#include "common/quiz_average.h"
#include "common/read_selection_questions.h"
#include "common/response_file.h"
#include "common/score_ranking.h"
#include "local/command_line.h"
#include "platform/dos/dos_file.h"

namespace {

// What the door's walk shows of an entry after its letter and ">".
std::string answer_text(const std::string& entry) {
  // "A> Paris" gives "Paris": two characters go, then one blank at most, so further blanks stay.
  // An entry of two characters or fewer gives an empty text.
  std::string text = entry.size() > 2 ? entry.substr(2) : "";
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// Each caller's best-placed record as the records pass: the highest key, at
// the first record that holds it. Then every caller in the top ten's order
// (highest key first, equal keys in the order of those records in the file)
// by stable counting sorts of 16 bits at a time: a board's million records
// are never kept.
class BestOfEachCaller {
 public:
  // One slot for each 16-bit caller number, so the memory used does not grow with the number of
  // records.
  explicit BestOfEachCaller(bool points) : points_(points), place_(kNumbers), best_(kNumbers) {}

  void add(const ResponseBlock& block) {
    // next_ runs on from block to block, so blocks must be added in file order for it to be the
    // record's place in the file.
    for (size_t i = 0; i < block.size(); ++i, ++next_) {
      const ScoreEntry entry = {block.points_scored(i), block.correct_count(i),
                                block.user_number(i)};
      // A negative number becomes an index in range, -2 being 65534; the entry keeps the signed
      // number.
      const auto number = static_cast<uint16_t>(entry.UserNumber);
      // Equal keys are skipped too, which keeps the earlier record. seen_ is asked first, so a
      // caller's first record counts even with a key below zero.
      if (seen_[number] && key(entry) <= key(best_[number])) continue;
      seen_[number] = true;
      place_[number] = next_;
      best_[number] = entry;
    }
  }

  std::vector<ScoreEntry> ranked() const {
    std::vector<Placed> callers;
    for (size_t number = 0; number < kNumbers; ++number) {
      if (seen_[number]) callers.push_back({place_[number], best_[number]});
    }
    // The least important part is sorted first, and each stable pass keeps the order of the one
    // before among equals. Places 100 and 65586 (high half 1, low half 50) come out of this pass
    // as 65586, 100; the next puts them right, and the key then decides over both.
    sort_by(&callers, [](const Placed& c) { return c.place & 0xFFFF; });
    // Up to 65,535 records every high half is 0, and the pass would change nothing.
    if (next_ > 0xFFFF) sort_by(&callers, [](const Placed& c) { return c.place >> 16; });
    // Slots from the highest key down.
    sort_by(&callers, [&](const Placed& c) { return static_cast<uint32_t>(32767 - key(c.entry)); });
    std::vector<ScoreEntry> out(callers.size());
    for (size_t i = 0; i < callers.size(); ++i) out[i] = callers[i].entry;
    return out;
  }

 private:
  static constexpr size_t kNumbers = 65536;
  struct Placed {
    uint32_t place;  // the record's, from 0 in the file
    ScoreEntry entry;
  };

  // Scores are 16-bit, so ranked()'s 32767 - key fits the slots: key 32767 gives slot 0, -32768
  // gives 65535.
  int32_t key(const ScoreEntry& e) const { return points_ ? e.Points : e.Correct; }

  // A stable counting sort by a slot from 0 to 65535.
  template <typename Slot>
  static void sort_by(std::vector<Placed>* items, Slot slot) {
    // Counts go one place up, so that after the running sum start[s] is where slot s begins. Slots
    // 2, 0, 2 give starts 0, 1, 1: the item of slot 0 goes to place 0, the two of slot 2 to places
    // 1 and 2.
    std::vector<uint32_t> start(kNumbers + 1, 0);
    for (const Placed& item : *items) ++start[slot(item) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<Placed> sorted(items->size());
    // Items are taken in their old order and each moves its slot's start on by one, which is what
    // makes the sort stable.
    for (const Placed& item : *items) sorted[start[slot(item)]++] = item;
    items->swap(sorted);
  }

  bool points_;
  uint32_t next_ = 0;
  CallerSet seen_;
  std::vector<uint32_t> place_;
  std::vector<ScoreEntry> best_;
};

// The rows of ranked records, their names read in one go.
std::vector<TopTenRow> rows(const ScoreEntry* entries, size_t n, int16_t questions) {
  std::vector<int16_t> numbers(n);
  for (size_t i = 0; i < n; ++i) numbers[i] = entries[i].UserNumber;
  const std::vector<std::string> names = StoredNames(numbers);
  std::vector<TopTenRow> out(n);
  for (size_t i = 0; i < n; ++i) {
    const ScoreEntry& entry = entries[i];
    // The braces fill TopTenRow in the order of its fields, so the two must change together. The
    // rank is the position, as the entries come in ranked order.
    out[i] = {trim_trailing_blanks(names[i]),
              entry.Correct,
              entry.Points,
              PercentText(entry.Correct, questions),
              PercentTenths(entry.Correct, questions),
              static_cast<int32_t>(i + 1)};
  }
  return out;
}

}  // namespace

std::string_view RankedCallers::name(size_t i) const {
  // Caller i's name starts at i times the record size: at 25 bytes, caller 2's is at 50. The
  // result points into names and holds only while that string is unchanged.
  std::string_view stored =
      std::string_view(names).substr(i * UserRecord::kSize, UserRecord::kSize);
  const size_t end = stored.find_last_not_of(' ');
  // A name of blanks alone has no last character to find and gives an empty view.
  return stored.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

bool ReportShowsAnswers(const MenuRecord& menu, bool show_answers) {
  return show_answers || flag_on(menu.ShowCorrectAnswers);
}

SelectionResults GatherResults(int32_t number, const MenuRecord& menu, bool show_answers,
                               ResultsDetail detail, const ResponseBlockUse* also) {
  SelectionResults results;
  results.number = number;
  results.menu = menu;
  // quiz() reads results.menu, so the menu must be set before this.
  results.answers_hidden = results.quiz() && !ReportShowsAnswers(menu, show_answers);
  const std::string question_file = SelectionFileName(menu, ".QUE");
  if (question_file.empty() || !dos_file_exists(question_file)) {
    throw CommandFailure((question_file.empty() ? menu.question_file_name() : question_file) +
                         ": file not found");
  }
  results.file = menu.DiskName.trimmed();
  SelectionQuestionFile question_file_read = ReadSelectionQuestionFile(menu);
  results.tag_line = std::move(question_file_read.tag_line);
  const std::vector<QuestionRecord> questions = std::move(question_file_read.questions);
  // The letters asked about: every answer's, and "#" for a timed-out one.
  std::string letters = "#";
  // Split once and kept: entries[k] belongs to questions[k] in the loop below. An empty entry is
  // asked about as a blank, the same letter it is given there.
  std::vector<std::vector<std::string>> entries;
  for (const QuestionRecord& question : questions) {
    entries.push_back(split_field(question.Answers.text()));
    for (const std::string& entry : entries.back()) letters += entry.empty() ? ' ' : entry[0];
  }
  // One pass over the response file: every question's letters, the sums and
  // the score counts, the ranking.
  AnswerCounts counts(questions.size(), letters);
  // Takes the same choice of points or right answers as BestOfEachCaller, so both rank by one key.
  ScoreRanking ranking(results.points() ? ScoreKey::kPoints : ScoreKey::kCorrect);
  // For a poll the request is ignored, and callers stays empty.
  const bool every = detail == ResultsDetail::kEveryCaller && results.quiz();
  std::optional<BestOfEachCaller> best;
  if (every) best.emplace(results.points());
  results.responses = ReadResponseBlocks(menu, [&](const ResponseBlock& block) {
    counts.add(block);
    if (also != nullptr) (*also)(block);
    // A poll's blocks still reach the counts and `also`, but nothing of them is ranked.
    if (!results.quiz()) return;
    ranking.add(block);
    if (best) best->add(block);
  });
  const int32_t responses = counts.records();

  for (size_t k = 0; k < questions.size(); ++k) {
    const QuestionRecord& question = questions[k];
    QuestionResult shown;
    shown.number = static_cast<int32_t>(k + 1);
    shown.lines = split_field(question.QuestionText.text());
    shown.point_value = question.PointValue;
    // When unmarked, correct keeps its 0 and no answer is flagged, so the results do not carry the
    // hidden letter.
    const bool marked = results.quiz() && !results.answers_hidden;
    if (marked) shown.correct = question.CorrectAnswer;
    for (const std::string& entry : entries[k]) {
      AnswerResult answer;
      answer.letter = entry.empty() ? ' ' : entry[0];
      answer.text = answer_text(entry);
      // Questions are numbered from 1 in the counts but from 0 in the vectors, hence k + 1.
      answer.count = counts.count(k + 1, answer.letter);
      answer.percent = PercentText(answer.count, responses);
      answer.percent_tenths = PercentTenths(answer.count, responses);
      answer.correct = marked && answer.letter == question.CorrectAnswer;
      shown.answers.push_back(answer);
    }
    shown.timed_out = counts.count(k + 1, '#');
    shown.timed_out_percent = PercentText(shown.timed_out, responses);
    shown.timed_out_tenths = PercentTenths(shown.timed_out, responses);
    results.questions.push_back(shown);
  }

  if (!results.quiz()) return results;
  // All the right answers possible, in 64 bits: 1,000 questions by 3,000,000 responses would
  // overflow 32.
  const int64_t whole = int64_t{menu.NumberOfQuestions} * responses;
  const AverageShare share = QuizAverageShare(counts.correct_total(), whole);
  results.average = PercentText(share.part, share.whole);
  results.average_tenths = PercentTenths(share.part, share.whole);
  results.points_average = PointsAverage(counts.points_total(), responses);
  // Every count from 0 to the questions, and any other a record holds, lowest first.
  const int32_t lowest = std::min<int32_t>(0, counts.lowest_correct());
  const int32_t highest = std::max<int32_t>(menu.NumberOfQuestions, counts.highest_correct());
  for (int32_t correct = lowest; correct <= highest; ++correct) {
    const int32_t callers = counts.with_correct(static_cast<int16_t>(correct));
    // Counts from 0 to the number of questions get a row even with no callers; others need one.
    // With 3 questions and a record of 5 right, the rows are 0, 1, 2, 3 and 5.
    if (callers > 0 || (correct >= 0 && correct <= menu.NumberOfQuestions)) {
      results.score_counts.push_back({correct, callers});
    }
  }

  results.top_ten = rows(ranking.top(), ranking.top_size(), menu.NumberOfQuestions);
  if (every) {
    // best holds a value whenever `every` is true. The names are then fetched in the order of
    // these records, which RankedCallers::name(i) relies on.
    results.callers.records = best->ranked();
    std::vector<int16_t> numbers(results.callers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
      numbers[i] = results.callers.records[i].UserNumber;
    }
    results.callers.names = StoredNameBytes(numbers);
  }
  return results;
}
