#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A question bank's bytes, read a block at a time so that a bank of any size
// is read in a few kilobytes: from a file, or from a text held in memory (the
// readers' tests, the fuzz target). Move-only; closes its file.
class BankInput {
 public:
  // The file at `path`, or nullopt with *reason the system's reason
  // ("No such file or directory", "Is a directory").
  static std::optional<BankInput> open(const std::string& path, std::string* reason);
  static BankInput of_text(std::string text);

  BankInput(BankInput&& other) noexcept;
  BankInput& operator=(BankInput&& other) noexcept;
  BankInput(const BankInput&) = delete;
  BankInput& operator=(const BankInput&) = delete;
  ~BankInput();

  // Up to `size` bytes into `out`; 0 at the end (or after a read that
  // failed: error() then says why).
  size_t read(char* out, size_t size);
  // The first bytes not read yet (up to `size`; fewer at the end), to be
  // read again: for telling a bank's format.
  std::string_view peek(size_t size);
  // The system's reason when a read failed, else "".
  const std::string& error() const { return error_; }

 private:
  BankInput() = default;
  bool fill();

  int fd_ = -1;
  std::string buffer_;  // bytes read from the file and not yet handed out
  size_t at_ = 0;
  std::string error_;
};
