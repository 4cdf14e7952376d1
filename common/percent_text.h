#pragma once

#include <cstdint>
#include <string>

// part/whole as a percentage with one decimal, right-aligned in six characters
// with its "%": " 75.0%", "  0.1%", "100.0%", "    0%".
// Takes 32-bit values and works in 64 bits: a quiz average over thousands of
// answers must still come out right. A whole of 0 (or below) has no share to
// show and gives "    0%" instead of dividing by zero.
std::string PercentText(int32_t part, int32_t whole);

// The same share in tenths of a percent, rounded half up (750 for " 75.0%"),
// for a report that gives it as a number; 0 where PercentText shows "    0%".
int64_t PercentTenths(int32_t part, int32_t whole);
