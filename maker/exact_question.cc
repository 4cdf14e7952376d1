#include "maker/exact_question.h"

#include <string>
#include <vector>

#include "common/question_limits.h"
#include "maker/quoted_text.h"

namespace {

// The strings of an array member, or false (and the problem) when it is
// missing or holds anything else.
bool strings(const JsonFields& fields, const char* key, ImportedQuestion& q,
             std::vector<ImportedText>* out) {
  const auto it = fields.find(key);
  const bool array = it != fields.end() && it->second.kind == JsonValue::Kind::kArray;
  bool sound = array && it->second.item_count <= JsonValue::kMaxItems;
  if (sound) {
    for (const JsonValue& item : it->second.items) {
      if (item.kind != JsonValue::Kind::kString) sound = false;
    }
  }
  if (!sound) {
    q.add_problem(std::string("\"") + key + "\" is missing or not an array of strings", 0);
    return false;
  }
  // Copied only once the whole array has passed, so a refused one leaves out as it was.
  for (const JsonValue& item : it->second.items) out->push_back({item.text, 0});
  return true;
}

// A whole-number member from low to high; `absent` when there is none.
int whole(const JsonFields& fields, const char* key, int low, int high, int absent,
          ImportedQuestion& q) {
  const auto it = fields.find(key);
  if (it == fields.end()) return absent;
  // Tested on the parsed integer before the cast, which then sees only values from low to high.
  if (it->second.kind != JsonValue::Kind::kInteger || it->second.integer < low ||
      it->second.integer > high) {
    q.add_problem(std::string("\"") + key + "\" is a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high),
                  0);
    return absent;
  }
  return static_cast<int>(it->second.integer);
}

}  // namespace

ImportedQuestion ExactQuestion(const JsonFields& fields, int number, bool poll) {
  ImportedQuestion q;
  q.number = number;
  ImportedQuestion::Exact exact;
  strings(fields, "lines", q, &exact.lines);
  strings(fields, "answers", q, &q.answers);
  // 0 means no count was given, and the record then counts the answers themselves; a count out of
  // range is named and leaves 0 too.
  exact.answer_count = whole(fields, "answer_count", 1, kMaxAnswers, 0, q);
  if (fields.count("cut_answer") != 0) {
    if (const std::string* cut = json_string(fields, "cut_answer")) {
      exact.cut_entry = ImportedText{*cut, 0};
    } else {
      q.add_problem("\"cut_answer\" is not a string", 0);
    }
  }
  const std::string* correct = json_string(fields, "correct");
  if (poll) {
    // Presence alone is the problem here, whatever the value: even "points":0 is refused in a
    // poll.
    if (fields.count("correct") != 0 || fields.count("points") != 0) {
      q.add_problem("a poll's questions have no \"correct\" or \"points\"", 0);
    }
  } else if (correct == nullptr || correct->size() != 1 || (*correct)[0] < 'A' ||
             (*correct)[0] > 'Z') {
    q.add_problem("\"correct\" is one letter from A to Z, not " +
                      (correct != nullptr ? quoted_text(*correct) : std::string("missing")),
                  0);
  } else {
    q.correct = (*correct)[0];
  }
  if (!poll) exact.points = whole(fields, "points", 0, kMaxPointValue, 0, q);
  q.exact = std::move(exact);
  return q;
}
