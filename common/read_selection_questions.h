#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"

// A selection's questions read one at a time, as a walk over them needs
// them: the file is opened once and only the records asked for are read.
class SelectionQuestionReader {
 public:
  explicit SelectionQuestionReader(const MenuRecord& menu);
  // How many questions the walk can count on: those the file held when
  // opened, up to the menu entry's NumberOfQuestions; none when it is missing.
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
// The door's results walk and a published report show the same questions.
std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu);

// The selection's tag line (the question file's header) without its trailing
// blanks; empty when there is none or the file is missing.
std::string ReadSelectionTagLine(const MenuRecord& menu);

// Both of the above, from one open and one read of the file: a report that
// shows every question.
struct SelectionQuestionFile {
  std::string tag_line;
  std::vector<QuestionRecord> questions;
};
SelectionQuestionFile ReadSelectionQuestionFile(const MenuRecord& menu);
