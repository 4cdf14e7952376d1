#pragma once

#include <vector>

struct MenuRecord;
struct QuestionRecord;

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
