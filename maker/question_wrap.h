#pragma once

#include <optional>
#include <string>
#include <vector>

// A question's text as the lines of its record: up to 70 characters a line,
// broken at blanks, greedily (each line takes as many words as fit), at most
// three lines. nullopt when the text needs more, or holds a word longer than
// a line. A text of 70 characters or less is one line.
std::optional<std::vector<std::string>> WrapQuestion(const std::string& text);
