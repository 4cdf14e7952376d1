#pragma once

#include <cstdint>
#include <string>

// Question entry: one question of a new file typed in (lines, answers, for a
// quiz the correct letter and, with points, the point value), reviewed and
// then saved at the end of the open question file, typed again, or the whole
// file abandoned. kind "Q" or "P"; points "Y" or "N".
enum class QuestionEntry { kSaved, kAbandoned };
QuestionEntry EnterQuestion(int16_t number, const std::string& kind, const std::string& points);
