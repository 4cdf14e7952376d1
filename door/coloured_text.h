#pragma once

#include <string>

// A colour (sent to ANSI callers only) and then a text, with no new line: the
// step every door screen is drawn in.
void put_coloured(const char* colour, const std::string& text);
