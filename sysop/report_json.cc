#include "sysop/report_json.h"

#include <nlohmann/json.hpp>

#include "platform/screen/cp437_text.h"

namespace {

using Json = nlohmann::ordered_json;

Json percent(int64_t tenths) { return static_cast<double>(tenths) / 10.0; }

std::string utf8(const std::string& cp437) { return cp437_to_utf8(cp437); }

}  // namespace

std::string ReportJson(const SelectionResults& results) {
  Json out;
  out["selection"] = results.number;
  out["name"] = utf8(results.menu.MenuName.trimmed());
  out["type"] = results.quiz() ? "quiz" : "poll";
  out["responses"] = results.responses;
  if (results.answers_hidden) out["answers_hidden"] = true;
  Json questions = Json::array();
  for (const QuestionResult& question : results.questions) {
    Json shown;
    shown["number"] = question.number;
    std::string text;
    for (const std::string& line : question.lines) text += (text.empty() ? "" : " ") + line;
    shown["text"] = utf8(text);
    shown["correct"] =
        question.correct != 0 ? Json(utf8(std::string(1, question.correct))) : Json();
    if (results.points()) shown["point_value"] = question.point_value;
    Json answers = Json::array();
    for (const AnswerResult& answer : question.answers) {
      answers.push_back({{"letter", utf8(std::string(1, answer.letter))},
                         {"text", utf8(answer.text)},
                         {"count", answer.count},
                         {"percent", percent(answer.percent_tenths)}});
    }
    shown["answers"] = answers;
    questions.push_back(shown);
  }
  out["questions"] = questions;
  if (results.quiz()) {
    out["average"] = percent(results.average_tenths);
    if (results.points()) out["points_average"] = results.points_average;
    Json counts = Json::array();
    for (const ScoreCount& count : results.score_counts) {
      counts.push_back({{"correct", count.correct}, {"callers", count.callers}});
    }
    out["score_counts"] = counts;
    Json top = Json::array();
    for (const TopTenRow& row : results.top_ten) {
      top.push_back({{"name", utf8(row.name)}, {"correct", row.correct}, {"points", row.points}});
    }
    out["top_ten"] = top;
  }
  return out.dump(2) + "\n";
}
