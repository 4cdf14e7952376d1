/*
 * Reads a DOS text file in chunks of 4096 bytes and hands it out one line at a time. at_end() and
 * read_line() both go through fill(), which loads the next chunk when buffer_ is used up and tells
 * whether a byte is left.
 */
#include "common/text_file.h"

#include "platform/process/run_error.h"

namespace {

constexpr size_t kChunk = 4096;
constexpr char kCtrlZ = 0x1A;

}  // namespace

TextFile::TextFile(const std::string& dos_name) {
  DosError error;
  *this = open(dos_name, &error);
  check_dos(error, dos_name);
}

TextFile TextFile::open(const std::string& dos_name, DosError* error) {
  TextFile text;
  text.file_ = DosFile::open(dos_name, DosAccess::kRead, error);
  return text;
}

bool TextFile::fill() {
  // Ctrl-Z is never stepped over, so every later call finds the end again.
  if (pos_ < buffer_.size()) return buffer_[pos_] != kCtrlZ;
  if (ended_ || !file_.is_open()) return false;
  buffer_.resize(kChunk);
  size_t got = 0;
  check_dos(file_.read_at(offset_, buffer_.data(), kChunk, &got), file_.name());
  buffer_.resize(got);
  offset_ += static_cast<int64_t>(got);
  pos_ = 0;
  if (got == 0) ended_ = true;
  return got > 0 && buffer_[0] != kCtrlZ;
}

bool TextFile::at_end() { return !fill(); }

std::string TextFile::read_line() {
  if (!fill()) raise_run_error(kErrInputPastEnd, "input past end of " + file_.name());
  std::string line;
  while (fill()) {
    char c = buffer_[pos_++];
    if (c == '\n') break;
    if (c == '\r') {
      // A CR can be the last byte of a chunk, so fill() may have to load its LF.
      if (fill() && buffer_[pos_] == '\n') ++pos_;
      break;
    }
    line += c;
  }
  return line;
}

void TextFile::close() {
  file_.close();
  buffer_.clear();
  pos_ = 0;
  offset_ = 0;
  ended_ = false;
}
