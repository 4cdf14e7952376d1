#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The screen pieces of question entry, shared by making a file and editing one.

// Clears the screen; row 1: "Question #k Of n" (n the program's question
// count), then the line ends.
void QuestionHeading(int16_t number);
// The 1-3 lines instructions and their ruler, lined up with the "--> " mark.
void LineInstructions();
// The answer instructions and their ruler, lined up with "Answer A --> ".
void AnswerInstructions();
// The entry's letter in light red, its ">" in yellow, the rest in light
// cyan, and the line ends.
void ShowAnswerEntry(const std::string& entry);
// The entries from the cursor's row down; the n-th entry with n above
// first_column moves first to column 39 of row (first row + n - 14). The
// cursor ends on the row below the longer column, so what follows never
// writes over the list.
void ShowAnswerList(const std::vector<std::string>& entries, int first_column);
// Question text with its carriage returns as line ends, in light grey, then
// an empty line.
void ShowQuestionText(const std::string& text);

// The heading, the line instructions and up to 3 lines after "--> "; a line
// over 70 characters is asked again at its number, and an empty first line
// starts the screen again. The question text: the lines, each followed by a
// carriage return.
std::string ReadQuestionLines(int16_t number);
// The answer instructions (after an empty line) and up to 26 answers; an
// answer over 60 characters is asked again at its letter and never kept;
// fewer than two starts again after the refusal. The answer entries ("A> ...").
std::vector<std::string> ReadAnswers();
