/*
 * Writes question records as JSON and proves on the way that nothing is lost. Each record is
 * turned into its JSON and, from the same texts, into the ImportedQuestion an import would hold;
 * RecordFromImport makes a record of that, which must equal the original. The first mismatch gives
 * up the whole export, so a caller gets a complete document or none.
 */
#include "maker/question_json_writer.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "maker/imported_question.h"
#include "maker/imported_record.h"
#include "maker/plain_cp437.h"
#include "platform/screen/cp437_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The record as the export gives it, and in *q as the import takes that back.
Json exported(const QuestionRecord& record, int number, bool poll, ImportedQuestion* imported) {
  // ordered_json keeps keys in the order they are set, so the order of the assignments below is
  // the order in the file.
  Json out;
  ImportedQuestion& q = *imported;
  q.number = number;
  ImportedQuestion::Exact exact;
  Json lines = Json::array();
  for (const std::string& line : split_field(record.QuestionText.text())) {
    std::string utf8 = cp437_to_utf8(line);
    lines.push_back(utf8);
    exact.lines.push_back({std::move(utf8), 0});
  }
  Json answers = Json::array();
  const std::vector<std::string> entries = split_field(record.Answers.text());
  // The letter, ">" and blank take three characters: "A> Paris" gives "Paris", and an entry of
  // three or fewer gives "".
  for (const std::string& entry : entries) {
    // "A> text": the text after "> ".
    const std::string text = cp437_to_utf8(entry.size() > 3 ? entry.substr(3) : "");
    answers.push_back(text);
    q.answers.push_back({text, 0});
  }
  out["lines"] = lines;
  out["answers"] = answers;
  // What the screens left after the last whole entry when they cut the
  // answers at the field's end.
  const std::string field = record.Answers.trimmed();
  // Without any CR the whole field counts as cut; a field that ends in a CR leaves nothing.
  const size_t last_cr = field.rfind('\r');
  const std::string cut = field.substr(last_cr == std::string::npos ? 0 : last_cr + 1);
  // A cut entry counts as one: three whole entries and a cut one make 4, and answer_count is
  // written only when the record says otherwise.
  const size_t given = entries.size() + (cut.empty() ? 0 : 1);
  if (!cut.empty()) {
    std::string utf8 = cp437_to_utf8(cut);
    out["cut_answer"] = utf8;
    exact.cut_entry = ImportedText{std::move(utf8), 0};
  }
  if (record.AnswerCount != static_cast<int16_t>(given)) {
    out["answer_count"] = record.AnswerCount;
    exact.answer_count = record.AnswerCount;
  }
  if (!poll) {
    out["correct"] = cp437_to_utf8(std::string(1, record.CorrectAnswer));
    out["points"] = record.PointValue;
    q.correct = record.CorrectAnswer;
    exact.points = record.PointValue;
  }
  q.exact = std::move(exact);
  return out;
}

}  // namespace

std::optional<std::string> WriteQuestionJson(const QuestionFileHeader& header,
                                             const std::vector<QuestionRecord>& records,
                                             std::string* problem) {
  // The first record decides for the file, and a later one of the other kind is refused below. No
  // records at all make a quiz.
  const bool poll = !records.empty() && records[0].is_poll();
  const std::string tag = header.TagLine.trimmed();
  std::string tag_utf8 = cp437_to_utf8(tag);
  PlainCp437 text;
  std::string why;
  // A refused tag compares as nullopt and so differs too.
  if (text.convert(tag_utf8, &why) != tag) {
    *problem = "the tag line holds a control code";
    return std::nullopt;
  }
  Json document;
  document["tag"] = std::move(tag_utf8);
  document["kind"] = poll ? "poll" : "quiz";
  Json questions = Json::array();
  RecordRules rules;
  rules.poll = poll;
  for (size_t k = 0; k < records.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    ImportedQuestion imported;
    Json question = exported(records[k], number, poll, &imported);
    const std::optional<QuestionRecord> back = RecordFromImport(imported, rules, text);
    // The test of back comes first because the next one dereferences it.
    if (!back || !(*back == records[k]) || records[k].is_poll() != poll) {
      *problem = "question " + std::to_string(number) +
                 " is not as the screens write it, and JSON would not give it back whole";
      return std::nullopt;
    }
    questions.push_back(std::move(question));
  }
  document["questions"] = std::move(questions);
  return document.dump(2) + "\n";
}
