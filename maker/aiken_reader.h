#pragma once

#include <string>
#include <vector>

#include "maker/imported_question.h"

// Aiken text, the plain multiple-choice format question banks export: a
// question on one line; its answers on the following lines, each "A. text"
// or "A) text" with the letters in order from A; then "ANSWER: X"; blank
// lines between questions; CR LF or LF line ends. For a poll the ANSWER line
// is not needed (an answer ends at a blank line) and is ignored where it
// stands. Raises ImportProblem for input it cannot take.
std::vector<ImportedQuestion> ReadAiken(const std::string& text, bool poll);
