/*
 * Converts UTF-8 to CP437 one character at a time: first by the screen's table, then by dropping
 * format characters, then by iconv's transliteration, and refuses what is left. Dropped and
 * transliterated characters are tallied in changes_, which the totals and the summary read. The
 * tally grows over calls until clear(), and a text refused halfway leaves its earlier changes
 * there, so a caller who wants only kept texts counted converts with a separate object and merges
 * it.
 */
#include "maker/plain_cp437.h"

#include <iconv.h>
#include <locale.h>

#include <cstdint>
#include <cstdio>

#include "platform/screen/cp437.h"
#include "platform/screen/cp437_text.h"

bool is_format_character(long code) {
  return code == 0xAD || code == 0x61C || code == 0x180E || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2060 && code <= 0x2064) ||
         (code >= 0x2066 && code <= 0x206F) || code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB);
}

namespace {

// The character's "U+20AC" name.
std::string code_name(long code) {
  // At least four digits, more where needed: U+00AD, but U+1F600.
  char name[24];
  std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(code));
  return name;
}

}  // namespace

PlainCp437::PlainCp437() {
  // The transliterations are the locale's: C.UTF-8 (in the C library since
  // 2.35) has the combining letters and the typographic ones; plain C only
  // the latter.
  locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (locale == nullptr) locale = newlocale(LC_CTYPE_MASK, "C", nullptr);
  locale_ = locale;
  // When this fails iconv_ stays null: transliterate() then gives nullopt, while characters in the
  // table still convert.
  const iconv_t cd = iconv_open("CP437//TRANSLIT", "UTF-8");
  // iconv_open fails with (iconv_t) -1.
  if (reinterpret_cast<std::intptr_t>(cd) != -1) iconv_ = cd;
}

PlainCp437::~PlainCp437() {
  if (iconv_ != nullptr) iconv_close(static_cast<iconv_t>(iconv_));
  if (locale_ != nullptr) freelocale(static_cast<locale_t>(locale_));
}

// One character through iconv: its CP437 bytes, or nullopt when the C
// library has no rendering for it (it writes "?" then).
std::optional<std::string> PlainCp437::transliterate(const std::string& character) {
  if (iconv_ == nullptr) return std::nullopt;
  const iconv_t cd = static_cast<iconv_t>(iconv_);
  // uselocale switches the calling thread only. The old locale is put back right after the
  // conversion, before any return, so the rest of the program does not notice.
  const locale_t before = locale_ != nullptr ? uselocale(static_cast<locale_t>(locale_)) : nullptr;
  // Puts the descriptor back in its initial state, so that nothing of an earlier character carries
  // over into this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // iconv wants a pointer to non-const input, hence the copy.
  std::string in = character;
  char out[64];
  char* in_at = in.data();
  size_t in_left = in.size();
  char* out_at = out;
  size_t out_left = sizeof out;
  const size_t result = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  if (before != nullptr) uselocale(before);
  const std::string bytes(out, static_cast<size_t>(out_at - out));
  // A "?" here means no rendering: a real question mark is in the table and does not come this
  // way. A result above zero is no failure, as iconv counts inexact conversions there.
  if (result == static_cast<size_t>(-1) || in_left != 0 || bytes.empty() || bytes == "?") {
    return std::nullopt;
  }
  // A rendering must not bring in a control byte that convert() itself would refuse.
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
  }
  return bytes;
}

// A character already listed only gets its count raised, which keeps the order first met that the
// summary shows.
void PlainCp437::count(const std::string& from, const std::string& to, long times) {
  for (Change& change : changes_) {
    if (change.from == from) {
      change.count += times;
      return;
    }
  }
  changes_.push_back({from, to, times});
}

std::optional<std::string> PlainCp437::convert(const std::string& utf8, std::string* problem) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    size_t length = 1;
    const long code = decode_utf8(utf8, at, &length);
    if (code < 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned char>(utf8[at]));
      *problem = std::string("byte ") + hex + " is not UTF-8";
      return std::nullopt;
    }
    const std::string character = utf8.substr(at, length);
    at += length;
    // A control character gets 0 without asking the table. Zero is neither printable nor negative,
    // so it skips dropping and transliteration and ends as "is a control code"; U+263A ends there
    // too, as its byte lies below 20h.
    const int byte = code < 0x20 ? 0 : unicode_to_cp437(static_cast<char32_t>(code));
    if (byte >= 0x20 && byte != 0x7F) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    if (byte < 0 && is_format_character(code)) {
      count(character, "", 1);
      continue;
    }
    // C1 controls are kept from iconv, so they are refused and not replaced.
    if (byte < 0 && !(code >= 0x80 && code < 0xA0)) {
      if (const std::optional<std::string> plain = transliterate(character)) {
        out += *plain;
        count(character, *plain, 1);
        continue;
      }
    }
    // A C1 control is named, never shown: it would act on the terminal.
    const bool shown = code >= 0xA0 || (code >= 0x20 && code < 0x7F);
    *problem = code_name(code) + (shown ? " \"" + character + "\"" : "") +
               (byte < 0 ? " has no CP437 character" : " is a control code in CP437");
    return std::nullopt;
  }
  return out;
}

long PlainCp437::changed() const {
  long total = 0;
  for (const Change& change : changes_) total += change.count;
  return total;
}

void PlainCp437::merge(const PlainCp437& other) {
  for (const Change& change : other.changes_) count(change.from, change.to, change.count);
}

std::string PlainCp437::summary() const {
  const long total = changed();
  if (total == 0) return "";
  constexpr size_t kShown = 12;
  std::string text = std::to_string(total) + (total == 1 ? " character" : " characters") +
                     " CP437 lacks written plainly: ";
  for (size_t i = 0; i < changes_.size() && i < kShown; ++i) {
    const Change& change = changes_[i];
    if (i > 0) text += ", ";
    size_t length = 1;
    const long code = decode_utf8(change.from, 0, &length);
    if (change.to.empty()) {
      text += code_name(code) + " dropped";
    } else {
      text += change.from + " as " + cp437_to_utf8(change.to);
    }
  }
  // Counts different characters, not occurrences as the total does: with 15 in the list, 12 are
  // shown and "and 3 more" follows.
  if (changes_.size() > kShown) {
    text += " and " + std::to_string(changes_.size() - kShown) + " more";
  }
  return text;
}
