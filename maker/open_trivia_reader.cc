/*
 * Turns a parsed JSON result into an ImportedQuestion. A small reader tells the encoding once from
 * the raw type and question, then decodes and trims the texts with it, so later comparisons see
 * the plain words. What goes wrong is added to the question as a problem instead of stopping the
 * import, and the function returns early with what it has so far.
 */
#include "maker/open_trivia_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/blanks.h"
#include "maker/open_trivia_text.h"
#include "maker/quoted_text.h"

namespace {

// Keeps references to the result and the question, so both must outlive it. Its problems land on
// that same question.
class ResultReader {
 public:
  ResultReader(const JsonFields& result, ImportedQuestion& question)
      : result_(result), q_(question) {
    const std::string* type = json_string(result, "type");
    const std::string* text = json_string(result, "question");
    // A missing type or question counts as "" here without a problem; text() reports it when the
    // member is read.
    encoding_ = open_trivia_encoding(type != nullptr ? *type : "", text != nullptr ? *text : "");
  }

  // A string member, decoded and trimmed; nullopt (and the problem) when it
  // is missing, not a string, or no base64.
  std::optional<std::string> text(const char* key) {
    const std::string* raw = json_string(result_, key);
    if (raw == nullptr) {
      q_.add_problem(std::string("\"") + key + "\" is missing or not a string", 0);
      return std::nullopt;
    }
    return decoded(*raw, std::string("\"") + key + "\"");
  }

  std::optional<std::string> decoded(const std::string& raw, const std::string& what) {
    std::optional<std::string> text = open_trivia_decoded(raw, encoding_);
    if (!text) {
      q_.add_problem(what + " is not base64", 0);
      return std::nullopt;
    }
    return trim_blanks(*text, " \t\r\n");
  }

 private:
  const JsonFields& result_;
  ImportedQuestion& q_;
  OpenTriviaEncoding encoding_;
};

}  // namespace

ImportedQuestion OpenTriviaQuestion(const JsonFields& result, int number, std::mt19937& places) {
  ImportedQuestion q;
  q.number = number;
  ResultReader reader(result, q);
  // The three texts are read before the first return, so one pass reports whichever of them are
  // missing.
  q.question.utf8 = reader.text("question").value_or("");
  const std::optional<std::string> type = reader.text("type");
  const std::optional<std::string> correct = reader.text("correct_answer");
  if (!type) return q;
  if (*type == "boolean") {
    q.answers = {{"True", 0}, {"False", 0}};
    if (correct && *correct != "True" && *correct != "False") {
      q.add_problem(
          "a boolean question's answer is \"True\" or \"False\", not " + quoted_text(*correct), 0);
    }
    // Anything but "False" falls to 'A'; a missing or odd answer has already been given its
    // problem.
    q.correct = correct && *correct == "False" ? 'B' : 'A';
    return q;
  }
  if (*type != "multiple") {
    q.add_problem("\"type\" is \"multiple\" or \"boolean\", not " + quoted_text(*type), 0);
    q.not_a_question = true;
    return q;
  }
  // Drawn for every multiple question, so that a question's place never
  // depends on whether one before it was taken.
  const std::mt19937::result_type draw = places();
  const auto incorrect = result.find("incorrect_answers");
  if (incorrect == result.end() || incorrect->second.kind != JsonValue::Kind::kArray) {
    q.add_problem("\"incorrect_answers\" is missing or not an array", 0);
    return q;
  }
  for (const JsonValue& answer : incorrect->second.items) {
    if (answer.kind != JsonValue::Kind::kString) {
      q.add_problem("an incorrect answer is not a string", 0);
      return q;
    }
    // An answer that is not base64 keeps its slot as "", with the problem added by decoded().
    q.answers.push_back({reader.decoded(answer.text, "an incorrect answer").value_or(""), 0});
  }
  if (incorrect->second.item_count > JsonValue::kMaxItems) {
    q.add_problem("more than " + std::to_string(JsonValue::kMaxItems) + " incorrect answers", 0);
    return q;
  }
  if (!correct) return q;
  for (const ImportedText& answer : q.answers) {
    if (answer.utf8 == *correct) {
      q.add_problem(
          "the correct answer " + quoted_text(*correct) + " is also among the incorrect ones", 0);
      break;
    }
  }
  // The size is taken before the insertion, plus one for the place after the last. With three
  // incorrect answers a draw of 10 gives 10 % 4 = 2, the third place, and so 'C'.
  const size_t place = draw % (q.answers.size() + 1);
  q.answers.insert(q.answers.begin() + static_cast<std::ptrdiff_t>(place), {*correct, 0});
  // Place 25 is 'Z'; the cap keeps a longer list from running past the letters.
  q.correct = static_cast<char>('A' + std::min<size_t>(place, 25));
  return q;
}
