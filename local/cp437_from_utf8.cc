/*
 * Decodes one UTF-8 character at a time, looks up its CP437 byte and stops at the first that
 * cannot be stored. *problem is written only on failure.
 */
#include "local/cp437_from_utf8.h"

#include <cstdio>

#include "platform/screen/cp437.h"
#include "platform/screen/cp437_text.h"

std::optional<std::string> cp437_from_utf8(const std::string& utf8, std::string* problem) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    size_t length = 1;
    const long code = decode_utf8(utf8, at, &length);
    char hex[24];
    if (code < 0) {
      std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned char>(utf8[at]));
      *problem = std::string("byte ") + hex + " is not UTF-8";
      return std::nullopt;
    }
    // Codes below 20h skip the lookup and become 0, so they are refused below as control codes; a
    // negative result means CP437 has no such character.
    const int byte = code < 0x20 ? 0 : unicode_to_cp437(static_cast<char32_t>(code));
    if (byte < 0x20 || byte == 0x7F) {
      std::snprintf(hex, sizeof hex, "U+%04lX", static_cast<unsigned long>(code));
      std::string shown;
      if (code >= 0x20) shown = " \"" + utf8.substr(at, length) + "\"";
      *problem =
          hex + shown + (byte < 0 ? " has no CP437 character" : " is a control code in CP437");
      return std::nullopt;
    }
    out.push_back(static_cast<char>(byte));
    at += length;
  }
  return out;
}
