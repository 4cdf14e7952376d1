#pragma once

#include <string>

class CommandArguments;

// "ztmaker --import FILE [--name NAME] [--poll] [--points N] [--tag TEXT]
// [--seed N]": a question bank (Aiken text, or Open Trivia DB JSON when the
// file starts with "{") written as NAME.QUE in the current directory, the
// same bytes the make-a-new-quiz screens write for the same questions. Every
// question is checked before anything is written; an existing NAME.QUE is
// left as it was. Prints "NAME.QUE: N questions, quiz" (or poll).
void ImportCommand(const std::string& file, CommandArguments& arguments);
