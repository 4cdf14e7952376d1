#pragma once

#include "maker/imported_question.h"
#include "maker/json_fields.h"

// One question of a question file's own JSON export (ztmaker --export
// --format json) as the import takes it back, exactly:
//   {"lines":["...",...],"answers":["...",...],"correct":"B","points":10}
// a poll's questions without "correct" and "points"; where the screens cut
// the answers at the field's end, "answer_count" and "cut_answer" keep the
// count and the cut entry as they were.
ImportedQuestion ExactQuestion(const JsonFields& fields, int number, bool poll);
