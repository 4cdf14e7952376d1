#pragma once

#include <string>

class CommandArguments;

// "ztmaker --import FILE [--name NAME] [--poll] [--points N] [--tag TEXT]
// [--seed N] [--check] [--skip-bad] [--split] [--first N]": a question bank
// (Aiken text; Open Trivia DB JSON or a question file's own JSON export,
// when the file starts with "{" or "["; Moodle XML when it starts with "<")
// written as NAME.QUE in the current directory, the same bytes the
// make-a-new-quiz screens write for the same questions. The bank is read as
// a stream; every problem in it is named, in the file's order, and unless
// --skip-bad leaves the bad questions out, nothing is written when there is
// one. An existing file is left as it was. Prints "NAME.QUE: N questions,
// quiz" (or poll).
void ImportCommand(const std::string& file, CommandArguments& arguments);
