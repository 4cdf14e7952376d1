#pragma once

#include <cstdint>
#include <string>

// Reads a menu number by field input after `prompt`: the typed value with any
// fraction dropped. 0 when it is not a selection of the listing just shown
// (below 1, above MenuCount, empty or not a number).
int32_t AskMenuNumber(const std::string& prompt);
