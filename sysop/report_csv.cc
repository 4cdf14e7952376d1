#include "sysop/report_csv.h"

#include "platform/screen/cp437_text.h"
#include "sysop/report_percent.h"
#include "sysop/timed_out_shown.h"

std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string ReportCsv(const SelectionResults& results) {
  std::string out = "question,letter,text,count,percent,correct\r\n";
  for (const QuestionResult& question : results.questions) {
    for (const AnswerResult& answer : question.answers) {
      out += std::to_string(question.number) + "," +
             CsvField(cp437_to_utf8(std::string(1, answer.letter))) + "," +
             CsvField(cp437_to_utf8(answer.text)) + "," + std::to_string(answer.count) + "," +
             PercentNumber(answer.percent_tenths) + "," +
             (results.quiz() ? (answer.correct ? "yes" : "no") : "") + "\r\n";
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
