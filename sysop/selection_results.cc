#include "sysop/selection_results.h"

#include <map>

#include "common/blanks.h"
#include "common/caller_names.h"
#include "common/fixed_field.h"
#include "common/percent_text.h"
#include "common/question_file.h"
#include "common/quiz_average.h"
#include "common/read_selection_questions.h"
#include "common/response_file.h"
#include "common/response_tally.h"
#include "common/score_ranking.h"
#include "local/command_line.h"
#include "platform/dos/dos_file.h"

namespace {

// What the door's walk shows of an entry after its letter and ">".
std::string answer_text(const std::string& entry) {
  std::string text = entry.size() > 2 ? entry.substr(2) : "";
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

bool ReportShowsAnswers(const MenuRecord& menu, bool show_answers) {
  return show_answers || flag_on(menu.ShowCorrectAnswers);
}

SelectionResults GatherResults(int32_t number, const MenuRecord& menu, bool show_answers) {
  SelectionResults results;
  results.number = number;
  results.menu = menu;
  results.answers_hidden = results.quiz() && !ReportShowsAnswers(menu, show_answers);
  const std::string question_file = SelectionFileName(menu, ".QUE");
  if (question_file.empty() || !dos_file_exists(question_file)) {
    throw CommandFailure((question_file.empty() ? menu.question_file_name() : question_file) +
                         ": file not found");
  }

  const std::vector<QuestionRecord> questions = ReadSelectionQuestions(menu);
  // One pass over the response file: a tally per question (the door's walk
  // makes one per page), the sums, the ranking and the score counts.
  std::vector<ResponseTally> tallies(questions.size());
  ResponseTally sums;
  ScoreRanking ranking(results.points() ? ScoreKey::kPoints : ScoreKey::kCorrect);
  std::map<int32_t, int32_t> by_correct;
  for (int32_t c = 0; c <= menu.NumberOfQuestions; ++c) by_correct[c] = 0;
  results.responses = ReadResponseBlocks(menu, [&](const ResponseBlock& block) {
    sums.add(block, 0);
    for (size_t k = 0; k < tallies.size(); ++k) tallies[k].add(block, k + 1);
    if (results.quiz()) {
      ranking.add(block);
      for (size_t i = 0; i < block.size(); ++i) ++by_correct[block.correct_count(i)];
    }
  });

  for (size_t k = 0; k < questions.size(); ++k) {
    const QuestionRecord& question = questions[k];
    const ResponseTally& tally = tallies[k];
    QuestionResult shown;
    shown.number = static_cast<int32_t>(k + 1);
    shown.lines = split_field(question.QuestionText.text());
    shown.point_value = question.PointValue;
    const bool marked = results.quiz() && !results.answers_hidden;
    if (marked) shown.correct = question.CorrectAnswer;
    for (const std::string& entry : split_field(question.Answers.text())) {
      AnswerResult answer;
      answer.letter = entry.empty() ? ' ' : entry[0];
      answer.text = answer_text(entry);
      answer.count = tally.chose[static_cast<unsigned char>(answer.letter)];
      answer.percent = PercentText(answer.count, tally.records);
      answer.percent_tenths = PercentTenths(answer.count, tally.records);
      answer.correct = marked && answer.letter == question.CorrectAnswer;
      shown.answers.push_back(answer);
    }
    results.questions.push_back(shown);
  }

  if (!results.quiz()) return results;
  const int64_t whole = int64_t{menu.NumberOfQuestions} * sums.records;
  const AverageShare share = QuizAverageShare(sums.correct_total, whole);
  results.average = PercentText(share.part, share.whole);
  results.average_tenths = PercentTenths(share.part, share.whole);
  results.points_average = PointsAverage(sums.points_total, sums.records);
  for (const auto& [correct, callers] : by_correct)
    results.score_counts.push_back({correct, callers});

  std::vector<int16_t> shown;
  for (size_t i = 0; i < ranking.top_size(); ++i) shown.push_back(ranking.top()[i].UserNumber);
  const std::vector<std::string> names = StoredNames(shown);
  for (size_t i = 0; i < ranking.top_size(); ++i) {
    const ScoreEntry& entry = ranking.top()[i];
    results.top_ten.push_back({trim_trailing_blanks(names[i]), entry.Correct, entry.Points,
                               PercentText(entry.Correct, menu.NumberOfQuestions)});
  }
  return results;
}
