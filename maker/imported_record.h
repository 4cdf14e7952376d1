#pragma once

#include <cstdint>
#include <optional>

#include "common/question_file.h"
#include "maker/imported_question.h"
#include "maker/plain_cp437.h"

// The door shows a question's answers in two columns once it has more than
// kOneColumnAnswers: the second from column kSecondColumn, so that an entry
// ("A> " and the text) beside it must end before that column.
inline constexpr int kOneColumnAnswers = 13;
inline constexpr size_t kSecondColumn = 40;
inline constexpr size_t kTwoColumnAnswerChars = kSecondColumn - 1 - 3;

struct RecordRules {
  bool poll = false;
  int16_t points = 0;  // every question's, for a bank that gives none
};

// The record the make-a-new-quiz screens would write for an imported
// question, or nullopt with every problem found added to question.problems
// (each at its line). Texts become CP437 through `text`. A bank's question
// is wrapped into lines and its texts held to the screens' limits and to
// what a caller can read; a question file's own export (question.exact) is
// taken as the screens left it, lines and blanks as typed.
std::optional<QuestionRecord> RecordFromImport(ImportedQuestion& question, const RecordRules& rules,
                                               PlainCp437& text);
