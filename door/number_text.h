#pragma once

#include <cstdint>
#include <string>

// Decimal text of a number with no blanks around it ("-5", "0", "17").
std::string NumberText(int16_t value);
std::string LongNumberText(int32_t value);
