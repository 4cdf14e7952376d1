#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every StoredName of ZTUSERS.DAT (all 25 characters each), read in one pass.
// The top ten looks up the caller of every ranked response; opening the file
// once per rank would cost a file open per response.
std::vector<std::string> ReadAllUserRecords();

// The StoredName of caller number n out of that list; 25 blanks when the file
// holds no such record (as ReadUserRecord answers).
std::string StoredNameOf(const std::vector<std::string>& names, int32_t n);
