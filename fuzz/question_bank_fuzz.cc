// A question bank over any bytes, as ztmaker --import reads it: Aiken text,
// JSON (Open Trivia DB in any encoding, the question file's own export) and
// Moodle XML each hand on questions, each with its problems or none, and
// problems of the file; none of them stops with anything but its own end.
// A question without problems becomes a record the screens could write
// (lines of 1 to 70 characters, 2 to 26 answers, no control code), and that
// record comes back byte for byte through the JSON export.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/question_file.h"
#include "maker/aiken_reader.h"
#include "maker/bank_input.h"
#include "maker/imported_question.h"
#include "maker/imported_record.h"
#include "maker/json_bank_reader.h"
#include "maker/moodle_xml_reader.h"
#include "maker/plain_cp437.h"
#include "maker/question_json_writer.h"

namespace {

void check_record(const QuestionRecord& record, bool poll) {
  const std::vector<std::string> lines = split_field(record.QuestionText.text());
  if (lines.empty() || lines.size() > 3) std::abort();
  for (const std::string& line : lines) {
    if (line.empty() || line.size() > 70) std::abort();
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
  }
  if (record.AnswerCount < 2 || record.AnswerCount > 26) std::abort();
  if (poll != (record.CorrectAnswer == '*')) std::abort();
  if (!poll && (record.CorrectAnswer < 'A' || record.CorrectAnswer > 64 + record.AnswerCount)) {
    std::abort();
  }
  std::string problem;
  const auto json = WriteQuestionJson(QuestionFileHeader{}, {record}, &problem);
  if (!json) std::abort();
  struct Back : QuestionSink {
    bool poll = false;
    std::vector<QuestionRecord> records;
    void described(bool is_poll, const std::string& /*tag*/) override { poll = is_poll; }
    bool question(ImportedQuestion q) override {
      PlainCp437 text;
      if (auto r = RecordFromImport(q, RecordRules{poll, 0}, text)) records.push_back(*r);
      return true;
    }
    void problem(const ImportProblem& /*problem*/) override { std::abort(); }
  } back;
  BankInput input = BankInput::of_text(*json);
  ReadJsonBank(input, 1, back);
  if (back.records.size() != 1 || !(back.records[0] == record)) std::abort();
}

struct Checker : QuestionSink {
  bool poll = false;
  int last = 0;
  int kept = 0;
  void described(bool is_poll, const std::string& /*tag*/) override { poll = is_poll; }
  bool question(ImportedQuestion q) override {
    if (q.number != last + 1) std::abort();
    last = q.number;
    PlainCp437 text;
    const auto record = RecordFromImport(q, RecordRules{poll, 0}, text);
    if (record.has_value() == !q.problems.empty()) std::abort();
    for (const ImportProblem& problem : q.problems) {
      if (problem.what.empty() || problem.question != q.number) std::abort();
    }
    if (record) check_record(*record, poll);
    return ++kept < 60;
  }
  void problem(const ImportProblem& problem) override {
    if (problem.what.empty()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (bool poll : {false, true}) {
    Checker checker;
    checker.poll = poll;
    BankInput input = BankInput::of_text(bytes);
    ReadAiken(input, poll, checker);
  }
  {
    Checker checker;
    BankInput input = BankInput::of_text(bytes);
    ReadJsonBank(input, static_cast<uint32_t>(size), checker);
  }
  {
    Checker checker;
    BankInput input = BankInput::of_text(bytes);
    ReadMoodleXml(input, checker);
  }
  return 0;
}
