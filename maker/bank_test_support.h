#pragma once

#include <string>
#include <vector>

#include "maker/aiken_reader.h"
#include "maker/bank_input.h"
#include "maker/imported_question.h"
#include "maker/json_bank_reader.h"
#include "maker/moodle_xml_reader.h"

// What a bank reader handed on, kept for a test to look at.
struct BankRead : QuestionSink {
  std::vector<ImportedQuestion> questions;
  // Every problem in the order the reader gave them: the questions' own
  // and those of no question.
  std::vector<ImportProblem> problems;
  bool described_poll = false;
  std::string tag;
  int stop_after = 0;  // the sink asks for no more after this many; 0 never

  void described(bool poll, const std::string& tag_utf8) override {
    described_poll = poll;
    tag = tag_utf8;
  }
  bool question(ImportedQuestion question) override {
    problems.insert(problems.end(), question.problems.begin(), question.problems.end());
    questions.push_back(std::move(question));
    return stop_after == 0 || static_cast<int>(questions.size()) < stop_after;
  }
  void problem(const ImportProblem& problem) override { problems.push_back(problem); }
};

inline BankRead read_aiken(const std::string& text, bool poll) {
  BankRead read;
  BankInput input = BankInput::of_text(text);
  ReadAiken(input, poll, read);
  return read;
}

inline BankRead read_json(const std::string& text, uint32_t seed = 1) {
  BankRead read;
  BankInput input = BankInput::of_text(text);
  ReadJsonBank(input, seed, read);
  return read;
}

inline BankRead read_moodle(const std::string& text) {
  BankRead read;
  BankInput input = BankInput::of_text(text);
  ReadMoodleXml(input, read);
  return read;
}
