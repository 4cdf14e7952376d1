#pragma once

#include <string>
#include <vector>

#include "common/question_file.h"

// Question records as Aiken text in UTF-8: each question's lines joined by
// one blank, its answers "A. text", "ANSWER: X" for a quiz record, and a
// blank line after each question.
std::string WriteAiken(const std::vector<QuestionRecord>& records);
