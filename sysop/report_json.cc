/*
 * Writes one selection's results as a JSON object through a JsonText, with keys and values put
 * down in document order. selection_members does the shared part and leaves the object open;
 * WriteReportJson closes it at once, while ReportJson first adds every caller of a quiz. A poll
 * ends after its questions and has no score members at all.
 */
#include "sysop/report_json.h"

#include <string_view>
#include <vector>

#include "common/percent_text.h"

namespace {

void ranked_rows(const std::vector<TopTenRow>& rows, JsonText* json) {
  json->begin_array();
  for (const TopTenRow& row : rows) {
    json->begin_object();
    json->number("rank", row.rank);
    json->cp437("name", row.name);
    json->number("correct", row.correct);
    json->number("points", row.points);
    json->tenths("share", row.percent_tenths);
    json->end_object();
  }
  json->end_array();
}

void every_caller(const SelectionResults& results, JsonText* json) {
  const RankedCallers& callers = results.callers;
  json->begin_array();
  // The rank is the position in callers, so the records must already be in rank order, and name(i)
  // and records[i] have to mean the same caller.
  for (size_t i = 0; i < callers.size(); ++i) {
    const ScoreEntry& record = callers.records[i];
    json->begin_object();
    json->number("rank", static_cast<int64_t>(i + 1));
    json->cp437("name", callers.name(i));
    json->number("correct", record.Correct);
    json->number("points", record.Points);
    // Worked out here from the count: 3 right of 4 questions gives 750 tenths, written as 75.0.
    json->tenths("share", PercentTenths(record.Correct, results.menu.NumberOfQuestions));
    json->end_object();
  }
  json->end_array();
}

void question_json(const SelectionResults& results, const QuestionResult& question,
                   JsonText* json) {
  json->begin_object();
  json->number("number", question.number);
  std::string text;
  for (const std::string& line : question.lines) {
    // No blank goes in while the text is still empty, so a question that starts with an empty line
    // has no leading blank.
    if (!text.empty()) text += ' ';
    text += line;
  }
  json->cp437("text", text);
  json->key("correct");
  // A zero letter means the question has no correct one to give; it becomes null, so the key is
  // present either way. The letter is a lone char with no terminator, hence the view of length 1.
  if (question.correct != 0) {
    json->cp437(std::string_view(&question.correct, 1));
  } else {
    json->null();
  }
  if (results.points()) json->number("point_value", question.point_value);
  json->key("answers");
  json->begin_array();
  for (const AnswerResult& answer : question.answers) {
    json->begin_object();
    json->cp437("letter", std::string_view(&answer.letter, 1));
    json->cp437("text", answer.text);
    json->number("count", answer.count);
    json->tenths("percent", answer.percent_tenths);
    json->end_object();
  }
  json->end_array();
  json->number("timed_out", question.timed_out);
  json->tenths("timed_out_percent", question.timed_out_tenths);
  json->end_object();
}

// The object's members up to the callers, the object left open.
void selection_members(const SelectionResults& results, JsonText* json) {
  json->begin_object();
  json->number("selection", results.number);
  json->cp437("name", results.menu.MenuName.trimmed());
  json->string("type", results.quiz() ? "quiz" : "poll");
  json->cp437("file", results.file);
  json->cp437("tag_line", results.tag_line);
  json->cp437("board", results.board);
  json->string("made", results.made);
  json->number("responses", results.responses);
  // Written only when true: a reader takes a missing key as not hidden.
  if (results.answers_hidden) json->boolean("answers_hidden", true);
  json->key("questions");
  json->begin_array();
  for (const QuestionResult& question : results.questions) question_json(results, question, json);
  json->end_array();
  // Polls stop here with the object still open, as it is at the end for a quiz, so both callers
  // must call end_object themselves.
  if (!results.quiz()) return;
  json->tenths("average", results.average_tenths);
  if (results.points()) json->number("points_average", results.points_average);
  json->key("score_counts");
  json->begin_array();
  for (const ScoreCount& count : results.score_counts) {
    json->begin_object();
    json->number("correct", count.correct);
    json->number("callers", count.callers);
    json->end_object();
  }
  json->end_array();
  json->key("top_ten");
  ranked_rows(results.top_ten, json);
}

}  // namespace

void WriteReportJson(const SelectionResults& results, JsonText* json) {
  selection_members(results, json);
  json->end_object();
}

std::string ReportJson(const SelectionResults& results) {
  // Some 130 bytes a caller, 200 an answer: one allocation for the page.
  JsonText json(4096 + 140 * results.callers.size() + 200 * 5 * results.questions.size());
  selection_members(results, &json);
  if (results.quiz()) {
    json.key("callers");
    every_caller(results, &json);
  }
  json.end_object();
  return json.take_line();
}
