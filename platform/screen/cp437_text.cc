/*
 * Converts between code page 437 and UTF-8. Going out, a table built on first use from the
 * screen's glyph map gives each byte's UTF-8 form, and stretches of printable ASCII are copied
 * without it. Coming in, decode_utf8 reads one character at a time and reports malformed input
 * without consuming more than a byte.
 */
#include "platform/screen/cp437_text.h"

#include <array>
#include <cstdint>

#include "platform/screen/cp437.h"

// Writes the value as given, with no check for surrogates or range. For example, 0x263A becomes E2
// 98 BA.
void append_utf8(char32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

namespace {

// Each byte's UTF-8 form, made once from the screen's table: every glyph lies
// in the Basic Multilingual Plane, three bytes at most.
struct Utf8Of {
  // Only the first length entries of bytes are meaningful.
  uint8_t length = 0;
  std::array<char, 3> bytes{};
};

const std::array<Utf8Of, 256>& utf8_table() {
  static const std::array<Utf8Of, 256> table = [] {
    std::array<Utf8Of, 256> made{};
    for (size_t b = 0; b < made.size(); ++b) {
      std::string form;
      append_utf8(cp437_to_unicode(static_cast<uint8_t>(b)), &form);
      made[b].length = static_cast<uint8_t>(form.size());
      // bytes has room for three, so a glyph outside the Basic Multilingual Plane would write past
      // its end.
      for (size_t i = 0; i < form.size(); ++i) made[b].bytes[i] = form[i];
    }
    return made;
  }();
  return table;
}

// Bytes from 0x80 up fail whether char is signed or not. 0x7F and the control codes fail too, so
// they come out as glyphs: a CR in the text becomes a note, not a line end.
bool plain_ascii(char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

void append_cp437_as_utf8(std::string_view cp437, std::string* out) {
  const std::array<Utf8Of, 256>& table = utf8_table();
  // Runs of printable ASCII are themselves; the rest one table entry a byte.
  size_t at = 0;
  while (at < cp437.size()) {
    size_t run = at;
    while (run < cp437.size() && plain_ascii(cp437[run])) ++run;
    out->append(cp437.data() + at, run - at);
    // Starts where the run ended, so each outer pass moves forward even when the run was empty.
    for (at = run; at < cp437.size() && !plain_ascii(cp437[at]); ++at) {
      const Utf8Of& form = table[static_cast<uint8_t>(cp437[at])];
      out->append(form.bytes.data(), form.length);
    }
  }
}

std::string cp437_to_utf8(const std::string& cp437) {
  std::string out;
  // A lower bound, since no byte yields less than one; the string grows if glyphs need more.
  out.reserve(cp437.size());
  append_cp437_as_utf8(cp437, &out);
  return out;
}

// Returns -1 for malformed input with length left at 1, so a caller can step over the bad byte and
// try again. at must lie inside text.
long decode_utf8(const std::string& text, size_t at, size_t* length) {
  *length = 1;
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    return -1;
  }
  // The last continuation byte sits at at + more, so a character cut off by the text's end is
  // refused before any read.
  if (at + static_cast<size_t>(more) >= text.size()) return -1;
  for (int i = 1; i <= more; ++i) {
    const auto byte = static_cast<uint8_t>(text[at + static_cast<size_t>(i)]);
    if ((byte & 0xC0) != 0x80) return -1;
    code = (code << 6) | (byte & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives 0xD800) and
  // values past Unicode's end (F4 90 80 80 gives 0x110000).
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  *length = static_cast<size_t>(more) + 1;
  return static_cast<long>(code);
}
