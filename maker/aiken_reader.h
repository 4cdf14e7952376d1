#pragma once

#include "maker/bank_input.h"
#include "maker/imported_question.h"

// Aiken text, the plain multiple-choice format course systems and question
// banks export: a question on one line; its answers on the following lines,
// each "A. text" or "A) text" (the blank after the letter may be left out)
// with the letters in order from A; then "ANSWER: X"; blank lines between
// questions; CR LF or LF line ends. For a poll the ANSWER line is not needed
// (a question ends at a blank line) and is ignored where it stands.
//
// Every question goes to `sink` in turn with what is wrong with it, each
// problem at its line, and reading goes on: answer lines where no question
// was started and ANSWER lines with no question are problems of their own,
// and a question still open when a line that is no answer comes is named
// unfinished at that line, where the next question begins.
void ReadAiken(BankInput& input, bool poll, QuestionSink& sink);
