// A question bank over any bytes, as ztmaker --import reads it: Aiken text
// and Open Trivia DB JSON either give questions or refuse with a problem,
// and every text they give converts to CP437 or names why not; a question
// wraps into at most three lines of 1 to 70 characters, or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "local/cp437_from_utf8.h"
#include "maker/aiken_reader.h"
#include "maker/imported_question.h"
#include "maker/open_trivia_reader.h"
#include "maker/question_wrap.h"

namespace {

void check(const std::vector<ImportedQuestion>& questions) {
  for (const ImportedQuestion& question : questions) {
    std::string problem;
    const auto text = cp437_from_utf8(question.question.utf8, &problem);
    if (!text && problem.empty()) std::abort();
    if (text) {
      if (const auto lines = WrapQuestion(*text)) {
        if (lines->size() > 3) std::abort();
        for (const std::string& line : *lines) {
          if (line.empty() || line.size() > 70) std::abort();
        }
      }
    }
    for (const ImportedText& answer : question.answers) {
      problem.clear();
      if (!cp437_from_utf8(answer.utf8, &problem) && problem.empty()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (bool poll : {false, true}) {
    try {
      check(ReadAiken(bytes, poll));
    } catch (const ImportProblem&) {
    }
  }
  try {
    check(ReadOpenTrivia(bytes, static_cast<uint32_t>(size)));
  } catch (const ImportProblem&) {
  }
  return 0;
}
