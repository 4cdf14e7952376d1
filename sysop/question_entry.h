#pragma once

#include <string>
#include <vector>

#include "common/question_limits.h"

// The typing of a question's lines and answers, shared by the new question
// and the question editor.

// One to three question lines of up to 70 characters, each after "--> "; an
// empty line ends them. A longer line is asked again under it. May be empty.
std::vector<std::string> TakeQuestionLines();

// The ruler under a question lines heading: a bracket over each character a
// line may hold.
void PrintQuestionRuler();

// An entry screen's heading on a line of its own: the text after 11 blanks,
// or after as many as leave it on one 80-column line (a longer heading would
// wrap). A heading that fills the row is ended by the console's own wrap, so
// no empty line follows it.
void PrintEntryHeading(const std::string& text);

// The new question's answers heading.
inline const std::string kAnswersHeading = "Enter Up To " + std::to_string(kMaxAnswers) +
                                           " Possible Answers - " + std::to_string(kAnswerChars) +
                                           " Char Per Line - [Enter] Alone Ends Input.";

// Two to 26 answer texts of up to 60 characters, after `heading` (as
// PrintEntryHeading places it) and the ruler; an empty line ends them. A longer
// text is asked again at the same letter; fewer than two start all the
// answers again after the warning.
std::vector<std::string> TakeAnswers(const std::string& heading);

// Answer entries 1 to 13 one to a line after `indent` blanks; entry n from 14
// on beside them, in column 39 of the row of entry n - 13. The cursor ends at
// the start of the row under the first column.
void ShowEntriesBeside(const std::vector<std::string>& entries, size_t indent);

// The entries of `texts`: "A> text", "B> text", ...
std::vector<std::string> AnswerEntries(const std::vector<std::string>& texts);
