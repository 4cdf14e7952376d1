#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"

// Directory search with DOS functions 4Eh (find first) and 4Fh (find next),
// showing a host directory the way DOS would:
// - only names that fit 8.3 (1 to 8 characters, optionally "." and 1 to 3),
//   shown in upper case; other host names are not there;
// - dot-files are hidden (02h) and show with their dot when the rest fits 8.3
//   and the whole name 12 characters (".PROFILE" does, ".bash_history" not);
//   they match patterns by the rest (".HID.QUE" by "*.QUE"); directories are 10h, read-only files
//   have 01h, every file 20h;
// - an entry with hidden (02h), system (04h) or directory (10h) in its attribute
//   is found only when the search attribute has those bits (the DOS rule);
// - the pattern's last component holds the wildcards, matched as DOS does:
//   "?" any character or none at that place, "*" the rest of the name or the
//   extension, without regard to case ("*.QUE", "TRIVIA.*", "*.*"). "*" alone
//   matches only names without an extension, as with DOS.
// "." and ".." are not listed.
//
//   DosFind find;
//   DosDirEntry entry;
//   for (DosError e = find.first("*.QUE", 0, &entry); e == kDosOk; e = find.next(&entry)) ...
//   // the loop ends with 18 (no more files), or 3 when the directory is missing

enum DosAttribute : uint8_t {
  kDosAttrReadOnly = 0x01,
  kDosAttrHidden = 0x02,
  kDosAttrSystem = 0x04,
  kDosAttrVolume = 0x08,
  kDosAttrDirectory = 0x10,
  kDosAttrArchive = 0x20,
};

struct DosDirEntry {
  std::string name;  // "TRIVIA.QUE": name, ".", extension; no path
  uint8_t attribute = 0;
  int64_t size = 0;
};

class DosFind {
 public:
  // 0 and the first entry; 18 when nothing matches; 3 when the pattern's
  // directory is missing.
  DosError first(const std::string& pattern, uint16_t attributes, DosDirEntry* entry);
  // 0 and the next entry, in directory order; 18 after the last.
  DosError next(DosDirEntry* entry);

 private:
  std::vector<DosDirEntry> entries_;
  size_t next_ = 0;
};

// DOS wildcard matching of a name (8.3, any case) against a pattern.
bool dos_wildcard_match(const std::string& pattern, const std::string& name);

// The DOS name of a host directory entry (upper case), or false when the host
// name does not fit 8.3.
bool dos_short_name(const std::string& host_name, std::string* dos_name);
