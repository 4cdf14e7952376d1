#pragma once

#include <string>
#include <vector>

// The typing of a question's lines and answers, shared by the new question
// and the question editor.

// One to three question lines of up to 70 characters, each after "--> "; an
// empty line ends them. A longer line is asked again under it. May be empty.
std::vector<std::string> TakeQuestionLines();

// Two to 26 answer texts of up to 60 characters, after their heading and
// ruler; an empty line ends them. A longer text is asked again at the same
// letter; fewer than two start all the answers again after the warning.
std::vector<std::string> TakeAnswers();

// Answer entries 1 to 13 one to a line after `indent` blanks; entry n from 14
// on beside them, in column 39 of the row of entry n - 13. The cursor ends at
// the start of the row under the first column.
void ShowEntriesBeside(const std::vector<std::string>& entries, size_t indent);

// The entries of `texts`: "A> text", "B> text", ...
std::vector<std::string> AnswerEntries(const std::vector<std::string>& texts);
