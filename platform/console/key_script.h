#pragma once

#include <deque>
#include <string>

#include "platform/bios/bios_keyboard.h"

// The local keys of a headless console, as a test writes them: each byte is
// the key of that character (CP437), LF, CR or CR LF is Enter, and a key name
// in braces is that key ("{F5}", "{Home}", "{Alt-X}", "{Ctrl-F10}"; the names
// of key_by_name). A brace that does not open a known name is a key itself.
// Bytes may come in pieces, as a file or FIFO grows; a name split between two
// pieces is held until its closing brace arrives.
class KeyScript {
 public:
  void feed(const std::string& bytes);
  std::deque<BiosKey>& keys() { return keys_; }

 private:
  void byte(char c);
  std::deque<BiosKey> keys_;
  std::string pending_;  // "{..." read so far
  bool after_cr_ = false;
};
