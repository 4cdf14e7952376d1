#include "platform/console/key_script.h"

#include "platform/bios/pc_keys.h"

namespace {

// Longest name in braces ("{Shift-F10}" is 11 bytes with the braces).
constexpr size_t kLongestName = 12;

}  // namespace

void KeyScript::feed(const std::string& bytes) {
  for (char c : bytes) byte(c);
}

void KeyScript::byte(char c) {
  if (!pending_.empty()) {
    if (c == '}') {
      if (auto key = key_by_name(pending_.substr(1))) {
        keys_.push_back(*key);
        pending_.clear();
        return;
      }
    } else if (c != '{' && pending_.size() < kLongestName) {
      pending_ += c;
      return;
    }
    // Not a name after all: its bytes are plain keys.
    std::string plain;
    plain.swap(pending_);
    for (char p : plain) keys_.push_back(key_for_char(static_cast<uint8_t>(p)));
  }
  if (c == '{') {
    pending_.assign(1, '{');
    after_cr_ = false;
    return;
  }
  const bool lf_after_cr = c == '\n' && after_cr_;
  after_cr_ = c == '\r';
  if (lf_after_cr) return;
  if (c == '\n' || c == '\r') {
    keys_.push_back(key_for_char(13));
    return;
  }
  keys_.push_back(key_for_char(static_cast<uint8_t>(c)));
}
