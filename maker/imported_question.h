#pragma once

#include <optional>
#include <string>
#include <vector>

// A question as a question bank gives it, before it becomes a record: UTF-8
// text, and where each piece stood in the input (line 0 where the format has
// no lines).
struct ImportedText {
  std::string utf8;
  int line = 0;
};

// Something in a bank that cannot be taken: what is wrong, with the question
// (from 1; 0 outside any question) and the input line where there is one.
// A problem with the whole file (not JSON, a response code) ends the
// reading, and nothing of such a file is written.
struct ImportProblem {
  std::string what;
  int question = 0;
  int line = 0;
  bool whole_file = false;
};

struct ImportedQuestion {
  int number = 0;         // from 1, in the bank's order
  int line = 0;           // where it begins
  ImportedText question;  // the question on one line, wrapped later
  std::vector<ImportedText> answers;
  char correct = 0;  // the correct letter, "A" for the first answer; 0 for none
  int correct_line = 0;
  // What the reader found wrong with it; the question is not taken then.
  std::vector<ImportProblem> problems;
  // An entry of the bank that is no question this door could take (an
  // essay, a result that is no object): nothing more about it is checked.
  bool not_a_question = false;

  // A question file's own export (exact): the lines as typed instead of one
  // question to wrap, texts untrimmed, its own points, and the answers field
  // as the screens left it when the entries ran past its end (the count kept,
  // the last entry cut).
  struct Exact {
    std::vector<ImportedText> lines;
    int points = 0;
    int answer_count = 0;                   // 0: as many as the answers
    std::optional<ImportedText> cut_entry;  // "Y> text" without its CR
  };
  std::optional<Exact> exact;

  void add_problem(const std::string& what, int at_line) {
    problems.push_back({what, number, at_line});
  }
};

// Where a reader hands what it reads, in the bank's order.
class QuestionSink {
 public:
  virtual ~QuestionSink() = default;
  // A question file's own export names its kind and tag line before its
  // questions.
  virtual void described(bool poll, const std::string& tag_utf8) = 0;
  // The next question, problems and all; false to stop reading.
  virtual bool question(ImportedQuestion question) = 0;
  // A problem that belongs to no question (a stray line, the file itself).
  virtual void problem(const ImportProblem& problem) = 0;
};
