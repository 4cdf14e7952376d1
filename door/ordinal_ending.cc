/*
 * Looks at the last two digits first, since 11 to 13 break the rule of the last digit: 111 gives
 * "th", but 121 gives "st".
 */
#include "door/ordinal_ending.h"

std::string OrdinalEnding(int32_t number) {
  int32_t hundreds = number % 100;
  // The remainder keeps the sign, so -21 becomes 21 and gives "st"; after the reduction to two
  // digits the negation cannot overflow.
  if (hundreds < 0) hundreds = -hundreds;
  if (hundreds >= 11 && hundreds <= 13) return "th";
  switch (hundreds % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}
