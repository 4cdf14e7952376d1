#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/fixed_field.h"
#include "common/menu_file.h"

// DiskName.RES: one 56-byte record per caller who finished the selection, in
// the order they finished. Appends hold the file's lock, so several nodes
// finishing at once lose and tear no record.
struct ResponseRecord {
  static constexpr size_t kSize = 56;
  int16_t UserNumber = 0;
  FixedField<50> AnswerString;  // one letter (or "#") per question
  int16_t CorrectCount = 0;
  int16_t PointsScored = 0;

  std::string to_bytes() const;
  static ResponseRecord from_bytes(const char* bytes);  // kSize bytes
};

// After ScanResponses: the caller's own record when there is one, else the
// file's last record (its UserNumber then differs from the caller's).
extern ResponseRecord OwnResponse;
// The record being handed out by ForEachResponse.
extern ResponseRecord ScanResponse;

struct ResponseScan {
  int16_t Responded = 0;      // 1 when the caller (UserNumber) has a record
  int32_t ResponseCount = 0;  // records in the file; 0 when it does not exist
};

// The file name of a selection's question (".QUE") or response (".RES") file:
// DiskName without its trailing blanks, then the extension. Empty when the
// DiskName is no plain DOS base name (blank, or holding a path, drive or dot),
// so a damaged menu record can never name a file elsewhere.
std::string SelectionFileName(const MenuRecord& menu, const std::string& extension);

// Looks for the current caller's record; a missing file is not created.
ResponseScan ScanResponses(const MenuRecord& menu);
// Writes OwnResponse as the next record of the response file.
void AppendResponse(const MenuRecord& menu);
// Every record in file order, through ScanResponse.
void ForEachResponse(const MenuRecord& menu, const std::function<void(const ResponseRecord&)>& use);
