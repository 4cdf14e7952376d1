#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A question as a question bank gives it, before it becomes a record: UTF-8
// text, and where each piece stood in the input (line 0 where the format has
// no lines).
struct ImportedText {
  std::string utf8;
  int line = 0;
};

struct ImportedQuestion {
  ImportedText question;  // the question on one line, wrapped later
  std::vector<ImportedText> answers;
  char correct = 0;  // the correct letter, "A" for the first answer; 0 for none
  int correct_line = 0;
};

// A refusal of the input: what is wrong, with the question (from 1) and the
// input line where there is one (0 where not).
class ImportProblem : public std::runtime_error {
 public:
  ImportProblem(const std::string& what, int question, int line)
      : std::runtime_error(what), question_(question), line_(line) {}
  int question() const { return question_; }
  int line() const { return line_; }

 private:
  int question_;
  int line_;
};
