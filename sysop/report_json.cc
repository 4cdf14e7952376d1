#include "sysop/report_json.h"

#include <string_view>

#include "platform/screen/cp437_text.h"
#include "sysop/report_percent.h"

namespace {

using Json = nlohmann::ordered_json;

Json percent(int64_t tenths) { return static_cast<double>(tenths) / 10.0; }

std::string utf8(const std::string& cp437) { return cp437_to_utf8(cp437); }

Json ranked_row(const TopTenRow& row) {
  return {{"rank", row.rank},
          {"name", utf8(row.name)},
          {"correct", row.correct},
          {"points", row.points},
          {"share", percent(row.percent_tenths)}};
}

// A JSON string as dump() writes it: UTF-8 kept, the quote, the backslash
// and control characters escaped.
void append_json_string(std::string* out, const std::string& utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out += '"';
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': *out += "\\\""; break;
      case '\\': *out += "\\\\"; break;
      case '\b': *out += "\\b"; break;
      case '\f': *out += "\\f"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      case '\t': *out += "\\t"; break;
      default:
        if (byte < 0x20) {
          *out += "\\u00";
          *out += kHex[byte >> 4];
          *out += kHex[byte & 15];
        } else {
          *out += c;
        }
    }
  }
  *out += '"';
}

// Every caller, written as dump(2) lays out the array at its place (the
// last key of the object): a board's thousands of callers are not built as
// objects first.
void append_callers(std::string* text, const std::vector<TopTenRow>& callers) {
  std::string& out = *text;
  if (callers.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  out.reserve(out.size() + callers.size() * 128);
  for (size_t i = 0; i < callers.size(); ++i) {
    const TopTenRow& row = callers[i];
    out += "    {\n      \"rank\": ";
    out += std::to_string(row.rank);
    out += ",\n      \"name\": ";
    append_json_string(&out, utf8(row.name));
    out += ",\n      \"correct\": ";
    out += std::to_string(row.correct);
    out += ",\n      \"points\": ";
    out += std::to_string(row.points);
    out += ",\n      \"share\": ";
    out += PercentNumber(row.percent_tenths);
    out += i + 1 < callers.size() ? "\n    },\n" : "\n    }\n";
  }
  out += "  ]";
}

}  // namespace

Json ReportJsonValue(const SelectionResults& results) {
  Json out;
  out["selection"] = results.number;
  out["name"] = utf8(results.menu.MenuName.trimmed());
  out["type"] = results.quiz() ? "quiz" : "poll";
  out["file"] = utf8(results.file);
  out["tag_line"] = utf8(results.tag_line);
  out["board"] = utf8(results.board);
  out["made"] = results.made;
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
    shown["timed_out"] = question.timed_out;
    shown["timed_out_percent"] = percent(question.timed_out_tenths);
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
    for (const TopTenRow& row : results.top_ten) top.push_back(ranked_row(row));
    out["top_ten"] = top;
  }
  return out;
}

std::string ReportJson(const SelectionResults& results) {
  Json out = ReportJsonValue(results);
  if (!results.quiz()) return out.dump(2) + "\n";
  out["callers"] = Json::array();
  std::string text = out.dump(2);
  // It ends with the empty array and the object's brace.
  text.resize(text.size() - std::string_view("[]\n}").size());
  append_callers(&text, results.callers);
  text += "\n}\n";
  return text;
}
