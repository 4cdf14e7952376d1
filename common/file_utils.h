#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fixed_field.h"

// The DOS file utility library of the local tools. No operation ever stops the
// program or lets DOS ask "Abort, Retry, Ignore": each reports its outcome as a
// result code, 0 for success, 2 for an empty name, otherwise the DOS error
// code (2 file not found, 3 path not found, 5 access denied, 18 no more
// files, ...), critical errors as 19 + the critical-error number (19
// write-protected, also for a read-only file system; 21 drive not ready).
//
// Names are used as DOS would see them: at most 79 characters, cut at the
// first NUL. Relative names refer to the current drive and directory.

// -1 when the file exists and can be opened for reading, else 0 (an empty
// name and a directory are 0; a read-only file is -1).
int16_t fu_file_exists(const std::string& name);

// DOS delete (41h).
void fu_delete_file(const std::string& name, int16_t& result);

// DOS rename (56h); it also moves a file between directories of one drive.
// A new name that exists gives 5, as DOS does.
void fu_rename_file(const std::string& old_name, const std::string& new_name, int16_t& result);

// Counts the directory entries that match `pattern` ("*.QUE") under the DOS
// search rules for `attribute`: 0 ordinary files; adding 02h hidden, 04h
// system, 10h directories includes those too. A negative attribute -a searches
// with a and counts only entries whose attribute, in its low five bits, is a
// exactly. A search that matches nothing is count 0 and result 0; count is 0
// whenever result is not 0.
void fu_count_files(const std::string& pattern, int16_t attribute, int16_t& count, int16_t& result);

// The same search, each entry that counts written into the next name slot
// ("TRIVIA.QUE  "), in directory order. `slots` grows when it is shorter than
// the number of entries found, so a listing never writes beyond it.
using NameSlot = FixedField<12>;
void fu_list_files(const std::string& pattern, int16_t attribute, std::vector<NameSlot>& slots,
                   int16_t& result);
