/*
 * Makes text fit for a one-line message by escaping control characters and broken UTF-8 and
 * cutting it at a number of characters; the quoted form only adds the quotes.
 */
#include "maker/quoted_text.h"

#include <cstdio>

#include "platform/screen/cp437_text.h"

std::string quoted_text(std::string_view text, size_t most) {
  return "\"" + escaped_text(text, most) + "\"";
}

std::string escaped_text(std::string_view text, size_t most) {
  const std::string whole(text);
  std::string out;
  size_t shown = 0;
  for (size_t at = 0; at < whole.size();) {
    // Tested before the next character is read, so the dots appear only when something is left:
    // with a limit of 3, "abc" stays whole and "abcd" becomes "abc...".
    if (shown == most) {
      out += "...";
      break;
    }
    size_t length = 1;
    const long code = decode_utf8(whole, at, &length);
    char escape[24];
    if (code < 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(whole[at]));
      out += escape;
    } else if (code < 0x20 || code == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02lX", static_cast<unsigned long>(code));
      out += escape;
    } else if (code >= 0x80 && code < 0xA0) {
      std::snprintf(escape, sizeof escape, "\\u%04lX", static_cast<unsigned long>(code));
      out += escape;
    } else {
      out.append(whole, at, length);
    }
    at += length;
    ++shown;
  }
  return out;
}
