#include "door/number_text.h"

std::string NumberText(int16_t value) { return std::to_string(value); }

std::string LongNumberText(int32_t value) { return std::to_string(value); }
