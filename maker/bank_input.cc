/*
 * Hands out a bank's bytes through one buffer: at_ marks the first byte not yet handed out, and
 * fill() adds a block from the file when the buffer runs short. A text in memory is the same
 * buffer with no file behind it.
 */
#include "maker/bank_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kBlock = 64 * 1024;

}  // namespace

std::optional<BankInput> BankInput::open(const std::string& path, std::string* reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  // A directory opens, but reading it fails: say so before anything is read.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    *reason = std::strerror(EISDIR);
    return std::nullopt;
  }
  // From here the destructor closes the descriptor.
  BankInput input;
  input.fd_ = fd;
  return input;
}

// fd_ stays -1, so fill() adds nothing and the text is all there is.
BankInput BankInput::of_text(std::string text) {
  BankInput input;
  input.buffer_ = std::move(text);
  return input;
}

BankInput::BankInput(BankInput&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      at_(other.at_),
      error_(std::move(other.error_)) {}

BankInput& BankInput::operator=(BankInput&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    at_ = other.at_;
    error_ = std::move(other.error_);
  }
  return *this;
}

BankInput::~BankInput() {
  if (fd_ >= 0) ::close(fd_);
}

// Appends the next block of the file to what is left of the buffer; false at
// the end or on a failed read.
bool BankInput::fill() {
  // A failed read is final: no later call tries the file again.
  if (fd_ < 0 || !error_.empty()) return false;
  buffer_.erase(0, at_);
  at_ = 0;
  const size_t had = buffer_.size();
  buffer_.resize(had + kBlock);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data() + had, kBlock);
  } while (got < 0 && errno == EINTR);
  if (got < 0) error_ = std::strerror(errno);
  // Drops the unused room; a failed read (-1) counts as 0 bytes, so what was left stays readable.
  buffer_.resize(had + static_cast<size_t>(std::max<ssize_t>(got, 0)));
  return got > 0;
}

// May give fewer than size bytes before the end, as one call never joins two blocks.
size_t BankInput::read(char* out, size_t size) {
  if (at_ >= buffer_.size() && !fill()) return 0;
  const size_t n = std::min(size, buffer_.size() - at_);
  std::memcpy(out, buffer_.data() + at_, n);
  at_ += n;
  return n;
}

// The view points into buffer_, so use it before the next read or peek, which may refill it.
std::string_view BankInput::peek(size_t size) {
  while (buffer_.size() - at_ < size && fill()) {
  }
  return std::string_view(buffer_).substr(at_, size);
}
