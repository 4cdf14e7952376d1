#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_field.h"

// ZTUSERS.DAT: one 25-byte record per caller who ever entered the door; a
// caller's record number is that caller's UserNumber. Records are only ever
// appended, and the search and the append run under the file's lock, so
// nodes running at once never share or lose a number.
struct UserRecord {
  static constexpr size_t kSize = 25;
  FixedField<25> StoredName;

  std::string to_bytes() const;
  static UserRecord from_bytes(const std::string& bytes);
};

// True when the 25-character StoredName field belongs to the caller named
// `caller_name`: the field contains it anywhere (case-sensitive). A name
// longer than the field is looked for as it was stored, cut to 25
// characters, so its caller keeps one record.
bool NameMatches(std::string_view stored_name, const std::string& caller_name);

struct NamedCallers;

// The caller's number: the first record that NameMatches, else a new record
// appended. From the same read, when asked: every number named like the
// caller (what CallersNamed finds), for the screens to carry on from.
int16_t FindOrAddCaller(const std::string& caller_name, NamedCallers* named = nullptr);
// The StoredName of record n (all 25 characters); blanks when there is none.
std::string ReadUserRecord(int32_t n);
