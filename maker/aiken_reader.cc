#include "maker/aiken_reader.h"

#include <cctype>
#include <string>

#include "common/blanks.h"
#include "common/question_limits.h"
#include "maker/bank_lines.h"
#include "maker/quoted_text.h"

namespace {

// A bank is written by hand: a tab is a blank too.
std::string trimmed(const std::string& line) { return trim_blanks(line, " \t"); }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The letter of an answer line ("B. text", "B) text", "B.text"), upper
// case, with its text in *text; 0 for a line of another kind.
char answer_line(const std::string& line, std::string* text) {
  if (line.size() < 2 || !std::isalpha(static_cast<unsigned char>(line[0])) ||
      (line[1] != '.' && line[1] != ')')) {
    return 0;
  }
  *text = trimmed(line.substr(2));
  return static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
}

// An answer line as no question text is written: the letter, "." or ")" and
// a blank ("A.D. 1066 ..." is a question).
bool plainly_an_answer(const std::string& line) {
  std::string text;
  return answer_line(line, &text) != 0 && line.size() > 2 && is_blank(line[2]);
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

class AikenReader {
 public:
  AikenReader(BankInput& input, bool poll, QuestionSink& sink)
      : lines_(input), poll_(poll), sink_(sink) {}

  void run() {
    std::string raw;
    while (lines_.next(&raw)) {
      const std::string line = trimmed(raw);
      if (lines_.cut()) {
        note("a line of more than " + std::to_string(BankLines::kMaxLineBytes) + " bytes");
      }
      if (!(open_ ? in_question(line) : between_questions(line))) return;
    }
    if (open_) finish(false);
  }

 private:
  // A problem at the current line: the open question's, or the bank's.
  void note(const std::string& what) {
    if (open_) {
      question_.add_problem(what, lines_.number());
    } else {
      sink_.problem({what, 0, lines_.number()});
    }
  }

  bool between_questions(const std::string& line) {
    std::string letter;
    if (line.empty()) {
      stray_ = false;
      return true;
    }
    if (answer_key(line, &letter)) {
      if (!stray_) note("an \"ANSWER:\" line with no question before it");
      stray_ = false;
      return true;
    }
    if (plainly_an_answer(line) || (stray_ && answer_line(line, &letter) != 0)) {
      // One problem for the run of answers whose question was never begun.
      if (!stray_) note("answer line " + quoted_text(line) + ", but no question was started");
      stray_ = true;
      return true;
    }
    stray_ = false;
    begin(line);
    return true;
  }

  bool in_question(const std::string& line) {
    std::string text;
    if (line.empty()) return finish(false);
    if (answer_key(line, &text)) {
      if (!poll_) {
        question_.correct_line = lines_.number();
        if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
          note("\"ANSWER:\" takes one letter, not " + quoted_text(text));
        } else {
          question_.correct = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        }
      }
      return finish(true);
    }
    if (const char letter = answer_line(line, &text); letter != 0) {
      if (question_.answers.size() >= static_cast<size_t>(kMaxAnswers)) {
        if (!too_many_) note("more than " + std::to_string(kMaxAnswers) + " answers");
        too_many_ = true;
        return true;
      }
      if (letter != expected_) {
        note(std::string("expected answer \"") + expected_ + ". text\" or \"ANSWER: X\", found " +
             quoted_text(line));
      }
      // Read on from the letter found: one slip is one problem.
      expected_ = static_cast<char>(letter + 1);
      question_.answers.push_back({text, lines_.number()});
      return true;
    }
    // A line that is no answer: the next question begins here.
    note(poll_ ? "not finished (no blank line) before the next question begins here"
               : "not finished (no \"ANSWER: X\" line) before the next question begins here");
    if (!finish(true)) return false;
    begin(line);
    return true;
  }

  void begin(const std::string& line) {
    question_ = ImportedQuestion();
    question_.number = ++count_;
    question_.line = lines_.number();
    question_.question = {line, lines_.number()};
    open_ = true;
    too_many_ = false;
    expected_ = 'A';
  }

  // Hands the open question on; `ended` when its last line said it ended
  // (an ANSWER line, or the next question), rather than a blank line or the
  // end of the bank. An ended question had its ANSWER line or was named
  // unfinished already; any other in a quiz lacks its ANSWER line.
  bool finish(bool ended) {
    if (!poll_ && !ended) {
      question_.add_problem("no \"ANSWER: X\" line after the answers", question_.line);
    }
    open_ = false;
    return sink_.question(std::move(question_));
  }

  BankLines lines_;
  bool poll_;
  QuestionSink& sink_;
  ImportedQuestion question_;
  int count_ = 0;
  bool open_ = false;
  bool too_many_ = false;
  bool stray_ = false;
  char expected_ = 'A';
};

}  // namespace

void ReadAiken(BankInput& input, bool poll, QuestionSink& sink) {
  AikenReader(input, poll, sink).run();
}
