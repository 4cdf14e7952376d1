#pragma once

#include <cstddef>
#include <string>

#include "maker/bank_input.h"

// A text bank's lines in turn, each without its line end (LF or CR LF) and,
// on the first line, without a UTF-8 byte order mark. A line is kept to its
// first kMaxLineBytes bytes, so a bank with a line of any length is read in
// little memory; cut() says when the rest was passed over.
class BankLines {
 public:
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  explicit BankLines(BankInput& input) : input_(input) {}
  // The next line into *line; false at the end of the bank.
  bool next(std::string* line);
  // The number of the line last read, from 1.
  int number() const { return number_; }
  // True when the line last read was longer than kMaxLineBytes.
  bool cut() const { return cut_; }

 private:
  bool next_byte(char* c);

  BankInput& input_;
  char block_[4096];
  size_t have_ = 0;
  size_t at_ = 0;
  int number_ = 0;
  bool cut_ = false;
};
