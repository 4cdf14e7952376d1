/*
 * Builds a question record from an imported question, converting its texts to CP437 and checking
 * them against the record's limits. Two kinds come through: a bank's question, whose text is
 * wrapped to lines here, and a question file's own export, whose lines are taken as given. A check
 * that fails adds a problem to the question and the work goes on, so that one pass names as many
 * as it can; a record is returned only if there are none at the end.
 */
#include "maker/imported_record.h"

#include <string>
#include <vector>

#include "common/question_limits.h"
#include "maker/question_wrap.h"

namespace {

// Serves a single question: it keeps references to the caller's question, rules and converter, and
// adds its problems to that question.
class RecordMaker {
 public:
  RecordMaker(ImportedQuestion& question, const RecordRules& rules, PlainCp437& text)
      : q_(question), rules_(rules), text_(text) {}

  std::optional<QuestionRecord> make() {
    if (q_.not_a_question) return std::nullopt;
    // Noted before the checks below add problems of their own, so that correct_letter can tell the
    // reader's problems from theirs.
    read_well_ = q_.problems.empty();
    QuestionRecord record;
    record.QuestionText = join_lines(q_.exact ? exact_lines() : wrapped_lines());
    const int count = answer_count();
    const std::string answers = answers_field(count);
    const char correct = correct_letter(count);
    int16_t points = rules_.poll ? 0 : rules_.points;
    // An export's own points replace the ones from the settings.
    if (q_.exact) points = static_cast<int16_t>(q_.exact->points);
    if (!q_.problems.empty()) return std::nullopt;
    // The fields as the question entry screen fills them.
    record.AnswerCount = static_cast<int16_t>(count);
    record.Answers = answers;
    record.CorrectAnswer = correct;
    record.PointValue = points;
    return record;
  }

 private:
  // Null when the text cannot be converted; the problem is then already on the question, so
  // callers just pass over the piece.
  std::optional<std::string> cp437(const ImportedText& text, const std::string& what) {
    std::string problem;
    std::optional<std::string> bytes = text_.convert(text.utf8, &problem);
    if (!bytes) q_.add_problem(what + ": " + problem, text.line);
    return bytes;
  }

  std::vector<std::string> wrapped_lines() {
    const std::optional<std::string> question = cp437(q_.question, "question");
    if (!question) return {};
    // Tested after the conversion, on the bytes the record would hold.
    if (question->empty()) {
      q_.add_problem("the question is empty", q_.question.line);
      return {};
    }
    const std::optional<std::vector<std::string>> lines = WrapQuestion(*question);
    if (!lines) {
      q_.add_problem("the question does not fit three lines of " +
                         std::to_string(kQuestionLineChars) + " characters",
                     q_.question.line);
      return {};
    }
    return *lines;
  }

  std::vector<std::string> exact_lines() {
    const std::vector<ImportedText>& given = q_.exact->lines;
    if (given.empty() || given.size() > kQuestionLines) {
      q_.add_problem("a question has 1 to " + std::to_string(kQuestionLines) + " lines, this one " +
                         std::to_string(given.size()),
                     q_.line);
      return {};
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < given.size(); ++i) {
      const std::string what = "line " + std::to_string(i + 1);
      const std::optional<std::string> line = cp437(given[i], "question " + what);
      if (!line) continue;
      if (line->empty() || line->size() > kQuestionLineChars) {
        q_.add_problem("question " + what + " has 1 to " + std::to_string(kQuestionLineChars) +
                           " characters, this one " + std::to_string(line->size()),
                       given[i].line);
      }
      // A line of the wrong length is still added; its problem already keeps the record from being
      // made.
      lines.push_back(*line);
    }
    return lines;
  }

  // The number the record will state, which for an export can exceed the answers present: five
  // whole answers and a cut one make 6 given, so an "answer_count" of 8 stands and one of 4 is a
  // problem. The limits are checked on the final count.
  int answer_count() {
    const size_t given = q_.answers.size() + (q_.exact && q_.exact->cut_entry ? 1 : 0);
    size_t count = given;
    if (q_.exact && q_.exact->answer_count != 0) {
      count = static_cast<size_t>(q_.exact->answer_count);
      if (count < given) {
        q_.add_problem("\"answer_count\" is " + std::to_string(count) + ", below the " +
                           std::to_string(given) + " answers given",
                       q_.line);
      }
    }
    if (count < static_cast<size_t>(kMinAnswers) || count > static_cast<size_t>(kMaxAnswers)) {
      q_.add_problem("a question has " + std::to_string(kMinAnswers) + " to " +
                         std::to_string(kMaxAnswers) + " answers, this one " +
                         std::to_string(count),
                     q_.question.line != 0 ? q_.question.line : q_.line);
    }
    return static_cast<int>(count);
  }

  std::string answers_field(int count) {
    std::vector<std::string> entries;
    const size_t before = q_.problems.size();
    // An export is held only to the general answer length, not to the tighter one for two columns.
    const bool two_columns = count > kOneColumnAnswers && !q_.exact;
    for (size_t k = 0; k < q_.answers.size(); ++k) {
      const ImportedText& answer = q_.answers[k];
      const std::string letter(1, answer_letter(static_cast<int>(k) + 1));
      const std::optional<std::string> text = cp437(answer, "answer " + letter);
      // The letters come from k and not from the entries so far, so when B is passed over the next
      // answer is still C.
      if (!text) continue;
      if (text->empty() || text->size() > kAnswerChars) {
        q_.add_problem("answer " + letter + " has 1 to " + std::to_string(kAnswerChars) +
                           " characters, this one " + std::to_string(text->size()),
                       answer.line);
      } else if (two_columns && text->size() > kTwoColumnAnswerChars) {
        // The second column would be drawn over its end: no caller could
        // read either.
        q_.add_problem("answer " + letter + " has " + std::to_string(text->size()) +
                           " characters; beside a second column (more than " +
                           std::to_string(kOneColumnAnswers) + " answers) " +
                           std::to_string(kTwoColumnAnswerChars) + " fit",
                       answer.line);
      }
      entries.push_back(answer_entry(static_cast<int>(k) + 1, *text));
    }
    std::string joined = join_lines(entries);
    constexpr size_t kField = decltype(QuestionRecord::Answers)::kWidth;
    const int at = q_.question.line != 0 ? q_.question.line : q_.line;
    // Past an answer too long to take, the field's length says nothing more.
    if (joined.size() > kField && q_.problems.size() == before) {
      // The screens would cut the rest off; nothing a bank gives is lost here.
      q_.add_problem("the answers take " + std::to_string(joined.size()) +
                         " characters; a question holds " + std::to_string(kField),
                     at);
    }
    if (!q_.exact || !q_.exact->cut_entry) return joined;
    const std::optional<std::string> cut = cp437(*q_.exact->cut_entry, "\"cut_answer\"");
    // Whole entries and cut one together must at least fill the field. For a field of 100
    // characters, 90 and 9 are refused, 90 and 10 pass.
    if (cut && joined.size() + cut->size() < kField) {
      q_.add_problem("\"cut_answer\" is for answers that run past the field's end", at);
    }
    return joined + cut.value_or("");
  }

  char correct_letter(int count) {
    // A poll's record has '*' in place of a letter, and whatever the question holds in correct is
    // not looked at.
    if (rules_.poll) return '*';
    const char correct = q_.correct;
    // With four answers the last letter is D, so E is refused; a count of 0 is treated as 1 to
    // keep the letter in range.
    const char last = answer_letter(count > 0 ? count : 1);
    // No letter is a problem the reader has named already (no ANSWER line).
    if (correct == 0) {
      // Said only if the reader found nothing wrong, so that one missing answer line is not
      // reported twice.
      if (read_well_) q_.add_problem("no correct answer", q_.line);
    } else if (correct < 'A' || correct > last) {
      q_.add_problem(std::string("the correct answer ") + correct + " is not among A to " + last,
                     q_.correct_line != 0 ? q_.correct_line : q_.line);
    }
    return correct;
  }

  ImportedQuestion& q_;
  const RecordRules& rules_;
  PlainCp437& text_;
  bool read_well_ = true;
};

}  // namespace

// The caller finds the reasons for a null result in question.problems after the call. An entry
// marked not_a_question gives null at once, with nothing added.
std::optional<QuestionRecord> RecordFromImport(ImportedQuestion& question, const RecordRules& rules,
                                               PlainCp437& text) {
  return RecordMaker(question, rules, text).make();
}
