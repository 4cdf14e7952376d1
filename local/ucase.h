#pragma once

#include <string>

// BASIC's UCASE$: a to z changed to A to Z, every other byte as it is. The
// local tools upper-case a word entry this way where a letter is expected.
std::string ucase(std::string text);
