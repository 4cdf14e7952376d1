#include "maker/aiken_reader.h"

#include <cctype>

#include "common/blanks.h"
#include "common/question_limits.h"

namespace {

// A bank is written by hand: a tab is a blank too.
std::string trimmed(const std::string& line) { return trim_blanks(line, " \t"); }

// The text of the answer line for `letter` ("B. text", "B) text"), or false.
bool answer_line(const std::string& line, char letter, std::string* text) {
  if (line.size() < 2 || std::toupper(static_cast<unsigned char>(line[0])) != letter ||
      (line[1] != '.' && line[1] != ')')) {
    return false;
  }
  if (line.size() > 2 && line[2] != ' ' && line[2] != '\t') return false;
  *text = trimmed(line.substr(2));
  return true;
}

// "ANSWER: X" in any case, with or without a blank after the colon.
bool answer_key(const std::string& line, std::string* letter) {
  static const std::string kKey = "ANSWER:";
  if (line.size() < kKey.size()) return false;
  for (size_t i = 0; i < kKey.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != kKey[i]) return false;
  }
  *letter = trimmed(line.substr(kKey.size()));
  return true;
}

// The lines of `text`, each without its line end and its outer blanks: no
// line of the format means anything by them.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A byte order mark from a Windows editor is no part of the first question.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(trimmed(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<ImportedQuestion> ReadAiken(const std::string& text, bool poll) {
  const std::vector<std::string> lines = split_lines(text);
  std::vector<ImportedQuestion> questions;
  size_t i = 0;
  for (;;) {
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i >= lines.size()) break;
    ImportedQuestion question;
    const int number = static_cast<int>(questions.size()) + 1;
    question.question = {lines[i], static_cast<int>(i) + 1};
    ++i;
    std::string letter;
    bool keyed = false;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
      const std::string& line = lines[i];
      const int line_number = static_cast<int>(i) + 1;
      if (answer_key(line, &letter)) {
        keyed = true;
        question.correct_line = line_number;
        ++i;
        break;
      }
      if (question.answers.size() >= kMaxAnswers) {
        throw ImportProblem("more than " + std::to_string(kMaxAnswers) + " answers", number,
                            line_number);
      }
      const char expected = static_cast<char>('A' + question.answers.size());
      std::string answer;
      if (!answer_line(line, expected, &answer)) {
        throw ImportProblem(std::string("expected answer \"") + expected +
                                ". text\" or \"ANSWER: X\", found \"" + line + "\"",
                            number, line_number);
      }
      question.answers.push_back({answer, line_number});
    }
    if (!poll) {
      if (!keyed) {
        throw ImportProblem("no \"ANSWER: X\" line after the answers", number,
                            question.question.line);
      }
      if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
        throw ImportProblem("\"ANSWER:\" takes one letter, not \"" + letter + "\"", number,
                            question.correct_line);
      }
      question.correct = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    }
    // A bank that leaves out the blank line goes on with the next question.
    questions.push_back(question);
  }
  return questions;
}
