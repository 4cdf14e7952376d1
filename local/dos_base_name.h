#pragma once

#include <string>

// True when `name` can be the base name of a DOS file in the current
// directory: 1 to 8 characters that DOS allows in a file name (letters,
// digits, bytes from 128 and ! # $ % & ' ( ) - @ ^ _ ` { } ~), so no blank,
// control character, wildcard, path or drive separator, device punctuation
// or ".". A typed name that fails this could find another directory's files
// or a pattern's, so neither tool builds a file name from it.
bool fits_dos_base_name(const std::string& name);
