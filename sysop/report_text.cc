/*
 * Lays out a selection's gathered results as text, top to bottom: the heading, each question with
 * its answers, then for a quiz the averages, the score counts and the top ten. No totals are
 * worked out here: the shares arrive as finished text and are only padded and joined. A poll ends
 * after its questions.
 */
#include "sysop/report_text.h"

#include "local/console_text.h"
#include "platform/screen/cp437_text.h"
#include "sysop/prompts.h"
#include "sysop/timed_out_shown.h"

namespace {

// Takes a line that is already padded. In CP437 a character is one byte, in UTF-8 it may be
// several, so columns are measured before the conversion.
std::string line(const std::string& cp437) { return cp437_to_utf8(cp437) + "\n"; }

}  // namespace

std::string ReportText(const SelectionResults& results) {
  const MenuRecord& menu = results.menu;
  std::string out;
  out += line("Selection " + number_text(results.number) + ": " + menu.MenuName.trimmed() + " (" +
              (results.quiz() ? "Quiz" : "Poll") + ")");
  out += line("Responses: " + std::to_string(results.responses));
  for (const QuestionResult& question : results.questions) {
    out += "\n";
    std::string heading =
        "Question " + number_text(question.number) + " Of " + number_text(menu.NumberOfQuestions);
    if (results.points()) heading += "  Point Value: " + number_text(question.point_value);
    out += line(heading);
    for (const std::string& text : question.lines) out += line(text);
    for (const AnswerResult& answer : question.answers) {
      out += line(std::string(answer.correct ? "* " : "  ") + answer.letter + ". " +
                  left_aligned(answer.text, 60) + right_aligned(std::to_string(answer.count), 10) +
                  " " + answer.percent);
    }
    // The prefix is five characters, as in "* A. ", and the widths are the answers' 60 and 10, so
    // the counts stay in one column.
    if (ShowsTimedOut(results, question)) {
      out += line("  #. " + left_aligned("Timed Out", 60) +
                  right_aligned(std::to_string(question.timed_out), 10) + " " +
                  question.timed_out_percent);
    }
  }
  // The menu record keeps its own count: with 10 there and 8 questions read, this says "Only 8 Of
  // 10".
  if (results.questions.size() < static_cast<size_t>(menu.NumberOfQuestions)) {
    out += "\n" + line("Only " + number_text(static_cast<int>(results.questions.size())) + " Of " +
                       number_text(menu.NumberOfQuestions) + " Questions Were Found...");
  }
  if (!results.quiz()) return out;
  out += "\n";
  // Without questions there are no marks to explain, so neither note is printed.
  if (!results.questions.empty()) {
    out += line(results.answers_hidden ? kAnswersHiddenNote : "* = Correct Answer");
  }
  out += line("Quiz Avg : " + results.average);
  if (results.points()) out += line("Points Avg : " + std::to_string(results.points_average));
  out += "\n" + line("Correct  Callers");
  for (const ScoreCount& count : results.score_counts) {
    out += line(right_aligned(std::to_string(count.correct), 7) +
                right_aligned(std::to_string(count.callers), 11));
  }
  out += "\n" + line("Top 10 Scores");
  for (size_t i = 0; i < results.top_ten.size(); ++i) {
    const TopTenRow& row = results.top_ten[i];
    std::string text = right_aligned(std::to_string(i + 1), 2) + ". " + left_aligned(row.name, 25) +
                       "  " + row.percent;
    if (results.points()) text += "  " + right_aligned(std::to_string(row.points), 6);
    out += line(text);
  }
  return out;
}
