#include "platform/wire/wire_utf8.h"

#include <string>

#include "platform/screen/cp437.h"
#include "platform/screen/cp437_text.h"

namespace {

// The control codes the local screen acts on rather than draws.
bool acts_as_control(uint8_t byte) {
  switch (byte) {
    case 0x00:
    case 0x07:  // BEL
    case 0x08:  // BS
    case 0x09:  // TAB
    case 0x0A:  // LF
    case 0x0C:  // FF: a caller without ANSI has the screen cleared with it
    case 0x0D:  // CR
    case 0x1B:  // ESC
      return true;
    default: return false;
  }
}

}  // namespace

bool Utf8Wire::send(const uint8_t* data, size_t size) {
  std::string out;
  out.reserve(size * 3);
  for (size_t i = 0; i < size; ++i) {
    uint8_t byte = data[i];
    if (byte < 0x80 && (byte >= 0x20 || acts_as_control(byte))) {
      out.push_back(static_cast<char>(byte));
    } else {
      append_utf8(cp437_to_unicode(byte), &out);
    }
  }
  return inner_->send(reinterpret_cast<const uint8_t*>(out.data()), out.size());
}

ssize_t Utf8Wire::receive(uint8_t* data, size_t size) {
  ssize_t n = inner_->receive(data, size);
  if (n <= 0) return n;
  // Never more characters than bytes: decode in place.
  size_t kept = 0;
  for (ssize_t i = 0; i < n; ++i) {
    int ch = take_byte(data[i]);
    if (ch >= 0) data[kept++] = static_cast<uint8_t>(ch);
  }
  return static_cast<ssize_t>(kept);
}

int Utf8Wire::take_byte(uint8_t byte) {
  if (continuation_left_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      partial_ = (partial_ << 6) | (byte & 0x3F);
      if (--continuation_left_ > 0) return -1;
      if (partial_ < minimum_ || (partial_ >= 0xD800 && partial_ <= 0xDFFF)) return -1;
      int cp437 = unicode_to_cp437(partial_);
      return cp437 >= 0x80 ? cp437 : -1;
    }
    // A character cut short: drop it and read this byte afresh.
    continuation_left_ = 0;
  }
  if (byte < 0x80) return byte;
  if (byte >= 0xC2 && byte <= 0xDF) {
    partial_ = byte & 0x1F;
    continuation_left_ = 1;
    minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    partial_ = byte & 0x0F;
    continuation_left_ = 2;
    minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    partial_ = byte & 0x07;
    continuation_left_ = 3;
    minimum_ = 0x10000;
  }
  // Anything else is no start of a character.
  return -1;
}
