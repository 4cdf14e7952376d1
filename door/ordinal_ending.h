#pragma once

#include <cstdint>
#include <string>

// The English ending of an ordinal number: "st", "nd", "rd" or "th"
// (1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th).
std::string OrdinalEnding(int32_t number);
