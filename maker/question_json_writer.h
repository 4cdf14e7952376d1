#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/question_file.h"

// A question file as JSON that --import takes back to the same bytes:
//   {"tag": "...", "kind": "quiz", "questions": [
//     {"lines": ["...", ...], "answers": ["...", ...], "correct": "B",
//      "points": 10}, ...]}
// in UTF-8, the lines and answers as typed (blanks kept), a poll's
// questions without "correct" and "points", and where the answers ran past
// the field's end at the screens, "answer_count" and "cut_answer" as well.
// Every record is read back the way the import reads it and compared; a
// record the screens could not have written (hand-made, damaged) gives
// nullopt and *problem names it, so that no export loses a byte unseen.
std::optional<std::string> WriteQuestionJson(const QuestionFileHeader& header,
                                             const std::vector<QuestionRecord>& records,
                                             std::string* problem);
