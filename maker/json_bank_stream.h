#pragma once

#include <cstddef>
#include <streambuf>

#include "maker/bank_input.h"

// A JSON bank as a stream for nlohmann's SAX parser, which holds one string
// whole while it reads it: a string (or key) longer than kMaxString bytes
// ends the stream there instead, so a hostile bank cannot make the reader
// hold it, and too_long() says why the parser met the end.
class JsonBankStream : public std::streambuf {
 public:
  static constexpr size_t kMaxString = 64 * 1024;

  explicit JsonBankStream(BankInput& input) : input_(input) {}
  bool too_long() const { return too_long_; }

 protected:
  int_type underflow() override;

 private:
  BankInput& input_;
  char block_[4096];
  bool in_string_ = false;
  bool escaped_ = false;
  size_t string_bytes_ = 0;
  bool too_long_ = false;
};
