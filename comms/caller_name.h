#pragma once

#include <string>

// The name steps every drop-file reader shares.

// FirstName = UserName up to its first blank; LastName = the rest, capitalised.
// A name without a blank is all FirstName, with LastName left empty.
void split_caller_name();
// Whole text to lower case, then its first character to upper case
// ("MC DONALD" -> "Mc donald"). Only A-Z and a-z change.
std::string capitalize_word(const std::string& text);
// A FirstName of exactly "SYSOP" becomes the trimmed SysopName; FirstName is
// then capitalised in every case.
void substitute_sysop_name();
