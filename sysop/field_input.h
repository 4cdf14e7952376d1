#pragma once

#include <string>

// The utility's two ways of reading a typed line. Both print the prompt as it
// is, echo what is typed and end the screen line at Enter.

// A short answer (a letter, a number, a file name) the way BASIC's INPUT takes
// it into a string: blanks around it dropped, and a line holding a comma
// outside double quotes refused with "Redo from start" and read again.
std::string field_input(const std::string& prompt);
// The same, turned to upper case, for answers compared with letters.
std::string field_input_upper(const std::string& prompt);

// A whole line exactly as typed, blanks and commas included (menu names,
// question lines, answers, tag lines).
std::string line_input(const std::string& prompt);
