/*
 * Copies text while replacing character references, in a single pass from left to right. Each "&"
 * is paired with the nearest ";" and tried first as a number, then as a name. Decoded characters
 * are not scanned again, so "&amp;lt;" becomes "&lt;".
 */
#include "maker/html_entities.h"

#include <string_view>

#include "maker/html_entity_table.h"
#include "platform/screen/cp437_text.h"

namespace {

// The character of "#039" or "#x2019", or -1.
long numeric_reference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return -1;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  // Leading zeros count too: "#000000039" has nine digits and is refused.
  if (digits.empty() || digits.size() > 8) return -1;
  long code = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    code = code * (hex ? 16 : 10) + digit;
  }
  // Zero, values past the end of Unicode and the surrogate halves are not characters.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

}  // namespace

std::string DecodeHtmlEntities(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t end = text[at] == '&' ? text.find(';', at + 1) : std::string::npos;
    // The longest name HTML has is 31 characters.
    if (end == std::string::npos || end - at > 33) {
      out += text[at++];
      continue;
    }
    const std::string_view body(text.data() + at + 1, end - at - 1);
    if (const long code = numeric_reference(body); code >= 0) {
      append_utf8(static_cast<char32_t>(code), &out);
      at = end + 1;
    } else if (const HtmlEntity* entity = find_html_entity(body); entity != nullptr) {
      for (char32_t c : entity->code_points) {
        if (c != 0) append_utf8(c, &out);
      }
      at = end + 1;
    } else {
      // Only the "&" is copied, so a reference inside the rejected stretch is still found: in "a &
      // b &amp;" the last part is decoded.
      out += text[at++];
    }
  }
  return out;
}
