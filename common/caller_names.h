#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_file.h"

// Caller numbers as the 16 bits a response record holds them in.
using CallerSet = std::bitset<65536>;

// Every caller number whose StoredName in ZTUSERS.DAT NameMatches
// `caller_name`, from one pass over the file in blocks. A number with no record counts as
// its blank name does, as ReadUserRecord answers; a missing caller file has
// no records.
CallerSet CallersNamed(const std::string& caller_name);

// What one search found: the numbers named like the caller, decided for the
// file's first `Records` records (and, by the blank rule, every number past
// them).
struct NamedCallers {
  std::string Name;  // the caller's name they were searched for
  CallerSet Named;
  int64_t Records = 0;
  std::string LastRecord;  // record `Records` as it was then, all 25 bytes
};
// The same search carried on from an earlier one (the start-up's): callers
// are only ever appended, so while the file is at least as long as it was
// only the records added since are read. A shorter file, another name, or a
// last record that changed (another file) is searched afresh.
NamedCallers CallersNamedSince(const std::string& caller_name, const NamedCallers& earlier);
// A search for `caller_name` with no record decided yet: every number reads
// as the blank name does.
NamedCallers NoCallersYet(const std::string& caller_name);
// The search carried on over the next `n` records, in memory: records
// Records + 1 to Records + n, the last of them kept as LastRecord.
void AddCallerRecords(NamedCallers* named, const char* records, size_t n);
// The search over records already in memory (records first to first + n - 1
// of the file, numbered from 1), into *named; numbers not decided here are
// left as they are.
void MarkCallersNamed(const char* records, size_t n, size_t first, const std::string& caller_name,
                      CallerSet* named);

// The StoredNames (all 25 characters) of the given caller numbers, in that
// order, with the file opened once; blanks for a number with no record.
std::vector<std::string> StoredNames(const std::vector<int16_t>& numbers);
// The same names end to end, 25 bytes each: for every caller of a board,
// without a string each.
std::string StoredNameBytes(const std::vector<int16_t>& numbers);

// Both of the above through one open of the caller file, for a screen that
// first asks who is named like the caller and later shows some names (the
// top ten). Callers are only ever appended, so the file stays the one it was;
// the names' reads see callers appended between the two. A file missing at
// the first look is looked for again for the names.
class CallerNameReader {
 public:
  CallerNameReader();
  NamedCallers named_since(const std::string& caller_name, const NamedCallers& earlier);
  std::vector<std::string> stored_names(const std::vector<int16_t>& numbers);

 private:
  DosFile file_;
};
