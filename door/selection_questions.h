#pragma once

#include <cstdint>
#include <vector>

#include "common/question_file.h"

struct MenuRecord;

// The same questions read one at a time, as a walk over them needs them:
// the file is opened once and only the records asked for are read.
class SelectionQuestionReader {
 public:
  explicit SelectionQuestionReader(const MenuRecord& menu);
  // How many questions the walk can count on: those the file held when
  // opened, up to the menu entry's NumberOfQuestions.
  int16_t available() const { return available_; }
  // The next question; false after the last, or when the file shrank meanwhile.
  bool next(QuestionRecord* question);

 private:
  QuestionFile file_;
  int16_t available_ = 0;
  int16_t read_ = 0;
};

// The question records of the selection that its question file holds, in
// order, up to the NumberOfQuestions its menu entry promises: fewer when the
// file is short, none when it is missing. Nothing is shown and no file is made.
std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu);

// Whether the selection can be taken over those questions: every promised
// question is there, and each one that waits for a letter offers one (a timed
// question without answers simply runs out of time). Otherwise the caller
// would wait at a question no key can end, or be scored on questions that are
// not there.
bool SelectionCanBeTaken(const MenuRecord& menu, const std::vector<QuestionRecord>& questions);

// The notice for a selection that cannot be taken.
void ShowQuestionsMissing();
