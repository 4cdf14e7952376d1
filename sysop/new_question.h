#pragma once

#include <cstdint>

// Takes question q of the selection in CurrentMenu at the keyboard ("Q" quiz,
// "P" poll): its lines, its answers and, for a quiz, the correct letter and
// the point value; shows it for review and, when the sysop saves it, fills
// CurrentQuestion and returns true. False when the sysop stops here, with
// nothing stored.
bool NewQuestionEntry(int32_t q, char type);
