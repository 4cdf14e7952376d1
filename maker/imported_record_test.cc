/*
 * Checks how RecordFromImport turns an imported question into record bytes, or into problems at
 * their lines. Helpers build bank questions with known line numbers, so a table of cases can name
 * the line each problem should carry. The last test sets the question's exact part, whose lines,
 * blanks and long answers must come through as they are.
 */
#include "maker/imported_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/question_bytes.h"

namespace {

ImportedQuestion bank_question(const std::string& text, const std::vector<std::string>& answers,
                               char correct) {
  ImportedQuestion q;
  q.number = 3;
  q.line = 10;
  q.question = {text, 10};
  int line = 11;
  for (const std::string& answer : answers) q.answers.push_back({answer, line++});
  q.correct = correct;
  q.correct_line = line;
  return q;
}

// Each answer is one letter repeated, 'a' for the first; counts up to 26 stay within a to z.
std::vector<std::string> letters_answers(int count, size_t length) {
  std::vector<std::string> answers;
  for (int k = 0; k < count; ++k)
    answers.push_back(std::string(length, static_cast<char>('a' + k)));
  return answers;
}

TEST(RecordFromImport, TheRecordTheScreensWrite) {
  ImportedQuestion q =
      bank_question("Caf\xC3\xA9 \xE2\x80\x9Cmeans\xE2\x80\x9D?", {"Tea", "Coffee"}, 'B');
  PlainCp437 text;
  const std::optional<QuestionRecord> record = RecordFromImport(q, RecordRules{false, 10}, text);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->to_bytes(), record_bytes({"Caf\x82 \"means\"?"}, {"Tea", "Coffee"}, 'B', 10));
  // The two curly quotes count as changed, since they become plain ones; the accented e has its
  // own CP437 byte, 0x82, and does not count.
  EXPECT_EQ(text.changed(), 2);
}

TEST(RecordFromImport, EveryProblemOfAQuestionAtItsLine) {
  const struct {
    const char* name;
    ImportedQuestion question;
    std::vector<std::pair<int, std::string>> problems;
  } cases[] = {
      {"two columns with a long answer",
       bank_question(
           "Q?",
           [] {
             std::vector<std::string> a = letters_answers(14, 36);
             a[2] = std::string(37, 'c');
             a[13] = std::string(40, 'n');
             return a;
           }(),
           'A'),
       {{13, "answer C has 37 characters; beside a second column (more than 13 answers) 36 fit"},
        {24, "answer N has 40 characters; beside a second column (more than 13 answers) 36 fit"}}},
      {"one column holds 60", bank_question("Q?", letters_answers(13, 60), 'A'), {}},
      {"two columns of 36", bank_question("Q?", letters_answers(26, 36), 'Z'), {}},
      {"answers too long and a letter beyond",
       bank_question("Q?", {"a", std::string(61, 'b'), ""}, 'D'),
       {{12, "answer B has 1 to 60 characters, this one 61"},
        {13, "answer C has 1 to 60 characters, this one 0"},
        {14, "the correct answer D is not among A to C"}}},
      {"one answer",
       bank_question("Q?", {"a"}, 'A'),
       {{10, "a question has 2 to 26 answers, this one 1"}}},
      {"no character and a question too long",
       bank_question(std::string(250, 'q'), {"\xE4\xB8\xAD", "b"}, 'A'),
       {{10, "the question does not fit three lines of 70 characters"},
        {11, "answer A: U+4E2D \"\xE4\xB8\xAD\" has no CP437 character"}}},
  };
  // Taken by value because RecordFromImport adds its problems to the question, and the table is
  // const.
  for (auto c : cases) {
    PlainCp437 text;
    const std::optional<QuestionRecord> record =
        RecordFromImport(c.question, RecordRules{false, 0}, text);
    EXPECT_EQ(record.has_value(), c.problems.empty()) << c.name;
    std::vector<std::pair<int, std::string>> found;
    for (const ImportProblem& p : c.question.problems) {
      EXPECT_EQ(p.question, 3) << c.name;
      found.emplace_back(p.line, p.what);
    }
    // Pairs sort by line first, so the order in which problems are found does not matter.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.problems) << c.name;
  }
}

// A question file's own export: lines and blanks as typed, its own points,
// the two columns as the screens allowed them, answers cut at the field's
// end as the screens cut them.
TEST(RecordFromImport, AQuestionFilesOwnExportExactly) {
  ImportedQuestion q;
  q.number = 1;
  q.answers = {{" Paris ", 0}, {"Lyon", 0}};
  // These bring the count to 20 answers, where a bank's question would be held to 36 characters
  // each.
  for (int k = 2; k < 20; ++k) q.answers.push_back({std::string(60, 'x'), 0});
  q.correct = 'B';
  ImportedQuestion::Exact exact;
  exact.lines = {{"  Which city is", 0}, {"the capital?  ", 0}};
  exact.points = 7;
  q.exact = exact;
  PlainCp437 text;
  const std::optional<QuestionRecord> record = RecordFromImport(q, RecordRules{false, 0}, text);
  ASSERT_TRUE(record.has_value()) << q.problems[0].what;
  std::vector<std::string> answers = {" Paris ", "Lyon"};
  answers.resize(20, std::string(60, 'x'));
  EXPECT_EQ(record->to_bytes(),
            record_bytes({"  Which city is", "the capital?  "}, answers, 'B', 7));

  ImportedQuestion cut;
  cut.number = 1;
  // A to X are whole, Y survives as a cut entry, and Z is counted by answer_count with no text
  // left, yet stays the correct answer.
  for (int k = 0; k < 24; ++k) cut.answers.push_back({std::string(60, 'y'), 0});
  cut.correct = 'Z';
  ImportedQuestion::Exact cut_exact;
  cut_exact.lines = {{"Long?", 0}};
  cut_exact.answer_count = 26;
  cut_exact.cut_entry = ImportedText{"Y> " + std::string(21, 'y'), 0};
  cut.exact = cut_exact;
  const std::optional<QuestionRecord> cut_record =
      RecordFromImport(cut, RecordRules{false, 0}, text);
  ASSERT_TRUE(cut_record.has_value()) << cut.problems[0].what;
  // The screens' own record for 26 answers of 60: cut at the field's end.
  QuestionRecord typed;
  typed.QuestionText = join_lines({"Long?"});
  // The expected record starts from all 26 full answers, so the cut is not spelled out here.
  set_answers(typed, std::vector<std::string>(26, std::string(60, 'y')));
  typed.CorrectAnswer = 'Z';
  typed.PointValue = 0;
  EXPECT_EQ(cut_record->to_bytes(), typed.to_bytes());
}

}  // namespace
