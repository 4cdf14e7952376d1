#pragma once

#include <cstdint>
#include <functional>

#include "common/menu_file.h"
#include "common/response_file.h"

// The door's own look at a selection's response file: the current caller's
// record, found in the same pass that serves a screen, and the caller's
// append.

// After ScanResponses: the caller's own record when there is one, else the
// file's last record (its UserNumber then differs from the caller's).
extern ResponseRecord OwnResponse;

struct ResponseScan {
  int16_t Responded = 0;      // 1 when the caller (UserNumber) has a record
  int32_t ResponseCount = 0;  // records in the file; 0 when it does not exist
};

// Looks for the current caller's record; a missing file is not created.
ResponseScan ScanResponses(const MenuRecord& menu);
// The same scan in one pass with other work: every record is handed to `use`,
// a block at a time, while the caller's own record is looked for.
ResponseScan ScanResponses(const MenuRecord& menu, const ResponseBlockUse& use);
// A use that looks for the caller's record in its own loop over the block:
// while `user` is not null, it answers the place of the first record of
// `*user` in the block, else block.size() (what ResponseBlock::find answers),
// so each record is gone through once.
using ResponseBlockSearch = std::function<size_t(const ResponseBlock&, const int16_t* user)>;
ResponseScan ScanResponses(const MenuRecord& menu, const ResponseBlockSearch& use);

// While one lives, the answer of the last scan (and of the caller's own
// append) is kept, and ScanResponses gives it again without reading the file
// while the file is as long as it was and the record the scan ended on is
// unchanged; a record another node appended meanwhile is seen, and the file is
// read again. The selection screen keeps one while it runs, so that drawing it
// again after the results, the scores or a finished attempt reads nothing.
class KeepResponseScans {
 public:
  KeepResponseScans();
  ~KeepResponseScans();
  KeepResponseScans(const KeepResponseScans&) = delete;
  KeepResponseScans& operator=(const KeepResponseScans&) = delete;
};

// Writes the record as the next one of the response file.
void AppendResponse(const MenuRecord& menu, const ResponseRecord& record);
