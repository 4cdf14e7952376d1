#include "sysop/report_csv.h"

#include "platform/screen/cp437_text.h"
#include "sysop/report_percent.h"

namespace {

// A field in double quotes when it holds a comma, a quote or a line end, a
// quote doubled inside.
std::string field(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string ReportCsv(const SelectionResults& results) {
  std::string out = "question,letter,text,count,percent,correct\r\n";
  for (const QuestionResult& question : results.questions) {
    for (const AnswerResult& answer : question.answers) {
      out += std::to_string(question.number) + "," +
             field(cp437_to_utf8(std::string(1, answer.letter))) + "," +
             field(cp437_to_utf8(answer.text)) + "," + std::to_string(answer.count) + "," +
             PercentNumber(answer.percent_tenths) + "," +
             (results.quiz() ? (answer.correct ? "yes" : "no") : "") + "\r\n";
    }
  }
  return out;
}
