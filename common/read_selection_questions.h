#pragma once

#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"

// The question records of the selection that its question file holds, in
// order, up to the NumberOfQuestions its menu entry promises: fewer when the
// file is short, none when it is missing. Nothing is shown and no file is made.
// The door's results walk and a published report show the same questions.
std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu);
