#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The whole caller file ZTUSERS.DAT, read in one pass. The top ten looks up
// the caller of every ranked response; opening the file once per rank would
// cost a file open and a read per response.
class UserRecords {
 public:
  explicit UserRecords(std::string bytes);
  size_t count() const { return count_; }
  // The StoredName of caller number n (all 25 characters); 25 blanks when the
  // file holds no such record, as ReadUserRecord answers.
  std::string_view stored_name(int32_t n) const;

 private:
  std::string bytes_;
  size_t count_;
};

// A missing caller file reads as one without records.
UserRecords ReadAllUserRecords();
