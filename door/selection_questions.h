#pragma once

#include <vector>

struct MenuRecord;
struct QuestionRecord;

// Every question record the selection's menu entry promises, read from its
// question file in one go. False, with nothing shown, when the file is
// missing, holds fewer records than NumberOfQuestions, or has a question that
// offers no answer: a quiz must not be started, nor its results walked, over
// questions that are not there.
bool ReadSelectionQuestions(const MenuRecord& menu, std::vector<QuestionRecord>& questions);

// The notice for such a selection, shown in place of its questions.
void ShowQuestionsMissing();
