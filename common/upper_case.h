#pragma once

#include <string>

// The text with a to z changed to A to Z (BASIC's UCASE$); every other byte,
// code-page letters included, stays as it is. The door compares configuration
// paths, the sysop's name and flag words this way; the local tools upper-case a
// word entry this way where a letter is expected.
std::string upper_case(std::string text);
