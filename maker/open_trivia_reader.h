#pragma once

#include <random>

#include "maker/imported_question.h"
#include "maker/json_fields.h"

// One Open Trivia DB result as a question:
//   {"type":"multiple","question":"...","correct_answer":"...",
//    "incorrect_answers":["...",...]}
// its texts decoded as the API's encoding wrote them (HTML references,
// url3986 or base64, told from the result itself) and trimmed of the blanks
// real dumps carry. A boolean question's answers are "True" and "False" in
// that order; a multiple one's correct answer takes a place among the
// others drawn from `places` (mt19937's numbers are the same in every
// library, so the same file and seed give the same places everywhere). A
// correct answer also among the incorrect ones is a problem.
ImportedQuestion OpenTriviaQuestion(const JsonFields& result, int number, std::mt19937& places);
