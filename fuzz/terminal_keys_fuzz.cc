// Any key code ncurses may hand the terminal console becomes a PC key or
// nothing; a character beyond ASCII arrives as the CP437 byte that shows it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/console/terminal_keys.h"
#include "platform/screen/cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int code = 0;
  std::memcpy(&code, data, sizeof code);
  const bool is_function_key = (data[4] & 1) != 0;
  const auto key = bios_key_from_curses(code, is_function_key);
  if (key && !is_function_key && code >= 0x80 && cp437_to_unicode(key->ascii) != char32_t(code)) {
    std::abort();
  }
  return 0;
}
