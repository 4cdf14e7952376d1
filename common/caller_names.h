#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

// Caller numbers as the 16 bits a response record holds them in.
using CallerSet = std::bitset<65536>;

// Every caller number whose StoredName in ZTUSERS.DAT NameMatches
// `caller_name`, from one pass over the file in blocks. A number with no record counts as
// its blank name does, as ReadUserRecord answers; a missing caller file has
// no records.
CallerSet CallersNamed(const std::string& caller_name);

// The StoredNames (all 25 characters) of the given caller numbers, in that
// order, with the file opened once; blanks for a number with no record.
std::vector<std::string> StoredNames(const std::vector<int16_t>& numbers);
