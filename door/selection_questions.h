#pragma once

#include <vector>

#include "common/read_selection_questions.h"  // ReadSelectionQuestions

// Whether the selection can be taken over those questions: every promised
// question is there, and each one that waits for a letter offers one (a timed
// question without answers simply runs out of time). Otherwise the caller
// would wait at a question no key can end, or be scored on questions that are
// not there.
bool SelectionCanBeTaken(const MenuRecord& menu, const std::vector<QuestionRecord>& questions);

// The notice for a selection that cannot be taken.
void ShowQuestionsMissing();
