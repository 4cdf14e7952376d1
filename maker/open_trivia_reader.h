#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maker/imported_question.h"

// Open Trivia DB JSON, the public trivia bank's format:
//   {"response_code":0,"results":[{"type":"multiple","question":"...",
//     "correct_answer":"...","incorrect_answers":["...",...]},...]}
// HTML character references in every text are decoded. A boolean question's
// answers are "True" and "False" in that order; a multiple one's correct
// answer takes a place among the others drawn from a generator seeded with
// `seed`, so the same file and seed give the same places everywhere. Raises
// ImportProblem for input it cannot take.
std::vector<ImportedQuestion> ReadOpenTrivia(const std::string& text, uint32_t seed);
