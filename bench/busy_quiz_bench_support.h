#pragma once

// What the benchmarks of a busy quiz share, the door's and ztsysop's: its
// question file (50 questions with points), a caller file of 100,000 names
// and a response file written a block at a time.

#include <fstream>
#include <string>
#include <vector>

#include "common/question_file.h"
#include "common/response_file.h"
#include "platform/testing/test_dir.h"

namespace busy_quiz {

constexpr int kQuestions = 50;
constexpr int kCallers = 100000;

// The question file `dos_name`: four answers a question, the second right,
// ten points each.
inline void WriteQuestions(const std::string& dos_name) {
  QuestionFileHeader header;
  header.TagLine = "A quiz many callers took";
  std::vector<QuestionRecord> questions;
  for (int k = 1; k <= kQuestions; ++k) {
    QuestionRecord q;
    q.QuestionText = join_lines({"Question number " + std::to_string(k) + "?"});
    set_answers(q, {"First answer", "Second answer", "Third answer", "Fourth answer"});
    q.CorrectAnswer = 'B';
    q.PointValue = 10;
    questions.push_back(q);
  }
  create_question_file(dos_name, header, questions);
}

// ZTUSERS.DAT with "CALLER 1" to "CALLER 100000".
inline void WriteCallers(const TestDir& dir) {
  std::string users;
  for (int n = 1; n <= kCallers; ++n) {
    std::string name = "CALLER " + std::to_string(n);
    users += name + std::string(25 - name.size(), ' ');
  }
  dir.write("ZTUSERS.DAT", users);
}

// The response file `dos_name`: response(n) for n = 1 to `count`, written a
// block at a time so the benchmark's own memory stays small.
template <typename Response>
void WriteResponses(const TestDir& dir, const std::string& dos_name, int count, Response response) {
  std::ofstream out(dir.host(dos_name), std::ios::binary);
  std::string block;
  for (int n = 1; n <= count; ++n) {
    const ResponseRecord r = response(n);
    block += r.to_bytes();
    if (block.size() > (1 << 20) || n == count) {
      out << block;
      block.clear();
    }
  }
}

}  // namespace busy_quiz
