#pragma once

#include <initializer_list>
#include <string>

// A colour (sent to ANSI callers only) and then a text, with no new line: the
// step every door screen is drawn in.
void put_coloured(const char* colour, const std::string& text);

// A prompt's pieces in turn yellow and light red, from yellow: its words and
// brackets, and the keys (or the value) between them, as in
// put_prompt_keys({"Results [", "Q", "]uit, [", "Enter", "] = Next : "}).
void put_prompt_keys(std::initializer_list<std::string> pieces);
