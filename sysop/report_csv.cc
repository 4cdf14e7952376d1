#include "sysop/report_csv.h"

#include "platform/screen/cp437_text.h"
#include "sysop/csv_cell.h"
#include "sysop/report_percent.h"
#include "sysop/timed_out_shown.h"

namespace {

// The correct column: yes or no in a quiz, "hidden" where its answers are.
std::string correct_cell(const SelectionResults& results, const AnswerResult& answer) {
  if (!results.quiz()) return "";
  if (results.answers_hidden) return "hidden";
  return answer.correct ? "yes" : "no";
}

}  // namespace

std::string ReportCsv(const SelectionResults& results) {
  std::string out = "question,letter,text,count,percent,correct\r\n";
  for (const QuestionResult& question : results.questions) {
    for (const AnswerResult& answer : question.answers) {
      out += std::to_string(question.number) + "," +
             CsvCell(cp437_to_utf8(std::string(1, answer.letter))) + "," +
             CsvCell(cp437_to_utf8(answer.text)) + "," + std::to_string(answer.count) + "," +
             PercentNumber(answer.percent_tenths) + "," + correct_cell(results, answer) + "\r\n";
    }
    // The callers who ran out of time, under the letter the file keeps for them.
    if (ShowsTimedOut(results, question)) {
      out += std::to_string(question.number) + ",#,Timed Out," +
             std::to_string(question.timed_out) + "," + PercentNumber(question.timed_out_tenths) +
             ",\r\n";
    }
  }
  return out;
}
