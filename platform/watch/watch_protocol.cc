/*
 * Builds the watch messages as byte strings and cuts an incoming byte stream back into them. The
 * watch_ functions only return bytes; sending is the caller's part. WatchDecoder gathers input
 * through feed() and next() takes one message at a time, so a caller repeats next() until it gives
 * nothing.
 */
#include "platform/watch/watch_protocol.h"

namespace {

std::string type_byte(WatchType type) { return std::string(1, static_cast<char>(type)); }

// The payload's size for each type; the shell's is known only from its length field.
constexpr uint8_t byte_of(WatchType type) { return static_cast<uint8_t>(type); }

// Bytes after the type byte; nullopt marks a type nobody knows, whose end in the stream cannot be
// found.
std::optional<size_t> fixed_payload(uint8_t type) {
  switch (type) {
    case byte_of(WatchType::kRole): return 1;
    case byte_of(WatchType::kRow): return 1 + 2 * kScreenColumns;
    case byte_of(WatchType::kCursor): return 4;
    case byte_of(WatchType::kBell):
    case byte_of(WatchType::kFrame):
    case byte_of(WatchType::kShellEnded): return 0;
    case byte_of(WatchType::kKey): return 2;
    case byte_of(WatchType::kShell): return 2;  // the length; the program follows
    default: return std::nullopt;
  }
}

}  // namespace

std::string watch_hello() { return std::string("ZTW") + static_cast<char>(kWatchVersion); }

std::string watch_role(uint8_t role) {
  return type_byte(WatchType::kRole) + static_cast<char>(role);
}

std::string watch_row(const TextScreen& screen, int row) {
  std::string bytes = type_byte(WatchType::kRow);
  bytes.reserve(2 + 2 * kScreenColumns);
  bytes += static_cast<char>(row);
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = screen.at(row, column);
    bytes += static_cast<char>(cell.ch);
    bytes += static_cast<char>(cell.attr);
  }
  return bytes;
}

std::string watch_cursor(const TextScreen& screen) {
  // The left operand is a string throughout, so each + appends one byte rather than adding
  // numbers. Column 80 goes out as 0x50.
  return type_byte(WatchType::kCursor) + static_cast<char>(screen.cursor_row()) +
         static_cast<char>(screen.cursor_column()) + static_cast<char>(screen.cursor_start()) +
         static_cast<char>(screen.cursor_end());
}

std::string watch_bell() { return type_byte(WatchType::kBell); }
std::string watch_frame() { return type_byte(WatchType::kFrame); }

std::string watch_shell(const std::string& program) {
  // Two length bytes count to 65535 at most, so a longer program is cut there.
  const size_t size = program.size() < 0xFFFF ? program.size() : 0xFFFF;
  return type_byte(WatchType::kShell) + static_cast<char>(size & 0xFF) +
         static_cast<char>(size >> 8) + program.substr(0, size);
}

std::string watch_key(BiosKey key) {
  return type_byte(WatchType::kKey) + static_cast<char>(key.scan) + static_cast<char>(key.ascii);
}

std::string watch_shell_ended() { return type_byte(WatchType::kShellEnded); }

std::optional<WatchMessage> WatchDecoder::next() {
  if (failed_) return std::nullopt;
  // Dropping consumed bytes only once they make up half the buffer means an erase moves no more
  // bytes than were consumed.
  if (used_ > 0 && used_ >= pending_.size() / 2) {
    pending_.erase(0, used_);
    used_ = 0;
  }
  const size_t left = pending_.size() - used_;
  if (!hello_seen_) {
    if (left < kWatchHelloSize) return std::nullopt;
    if (pending_.compare(used_, kWatchHelloSize, watch_hello()) != 0) {
      failed_ = true;
      return std::nullopt;
    }
    used_ += kWatchHelloSize;
    hello_seen_ = true;
    // Goes one level deep at most, since hello_seen_ is now set.
    return next();
  }
  if (left == 0) return std::nullopt;
  const auto type_value = static_cast<uint8_t>(pending_[used_]);
  std::optional<size_t> size = fixed_payload(type_value);
  if (!size) {
    failed_ = true;
    return std::nullopt;
  }
  const auto type = static_cast<WatchType>(type_value);
  // Nothing is consumed until the message is whole, so the next call starts again at the same type
  // byte.
  if (left < 1 + *size) return std::nullopt;
  if (type == WatchType::kShell) {
    // Through uint8_t, because a plain char of 0x80 or more may be negative. Bytes 2C 01 give 44 +
    // 256 * 1 = 300, and size becomes 302 with the length field.
    const auto low = static_cast<uint8_t>(pending_[used_ + 1]);
    const auto high = static_cast<uint8_t>(pending_[used_ + 2]);
    *size += low + 256 * static_cast<size_t>(high);
    if (left < 1 + *size) return std::nullopt;
  }
  WatchMessage message{type, pending_.substr(used_ + 1, *size)};
  used_ += 1 + *size;
  return message;
}
