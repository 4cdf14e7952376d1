#pragma once

#include <cstdint>
#include <string>

// The small screen and prompt pieces every door screen is built from.

// A blank line, then the text in magenta and a new line.
void ShowNotice(const std::string& text);
// The caller's typed text, at most max_length characters, letters upper-cased,
// trailing blanks removed; keys typed ahead of the prompt are dropped first.
std::string ReadCommand(int max_length);
// "[42 mins] " in colour, after the time check (which may end the call).
void ShowTimeLeft();
// Row 23: the time left, then "Z-T Door Command [?] = Help : ".
void ShowCommandPrompt();
// The menu listing's "More? [Y/N] [Enter = Yes : " on a new line.
void AskMore();
// The colour of one of the four columns of menu row `row` (odd rows white
// background, even rows blue): 4 number, 3 answered mark, 2 name, 1 the rest.
void RowColour(int row, int column);
