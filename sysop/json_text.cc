#include "sysop/json_text.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/screen/cp437_text.h"

namespace {

bool needs_escape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

void append_escaped(char c, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '"': *out += "\\\""; break;
    case '\\': *out += "\\\\"; break;
    case '\b': *out += "\\b"; break;
    case '\f': *out += "\\f"; break;
    case '\n': *out += "\\n"; break;
    case '\r': *out += "\\r"; break;
    case '\t': *out += "\\t"; break;
    default:
      *out += "\\u00";
      *out += kHex[byte >> 4];
      *out += kHex[byte & 15];
  }
}

// Blanks for the deepest indent a report writes, and more.
constexpr std::string_view kBlanks = "                                ";

}  // namespace

void AppendJsonString(std::string_view utf8, std::string* out) {
  *out += '"';
  size_t at = 0;
  while (at < utf8.size()) {
    size_t run = at;
    while (run < utf8.size() && !needs_escape(utf8[run])) ++run;
    out->append(utf8.data() + at, run - at);
    if (run == utf8.size()) break;
    append_escaped(utf8[run], out);
    at = run + 1;
  }
  *out += '"';
}

JsonText::JsonText(size_t expected) : chunk_(new char[kChunk]) { text_.reserve(expected); }

void JsonText::flush() {
  text_.append(chunk_.get(), used_);
  used_ = 0;
}

void JsonText::put(std::string_view bytes) {
  if (bytes.size() > kChunk) {
    flush();
    text_.append(bytes);
    return;
  }
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
}

std::string JsonText::take() {
  flush();
  return std::move(text_);
}

namespace {

// A line end and `blanks` blanks at `at`, and where they end.
char* new_line(char* at, size_t blanks) {
  *at++ = '\n';
  while (blanks > 0) {
    const size_t n = std::min(blanks, kBlanks.size());
    std::memcpy(at, kBlanks.data(), n);
    at += n;
    blanks -= n;
  }
  return at;
}

}  // namespace

char* JsonText::next_item(char* at) {
  if (empty_.empty()) return at;
  if (empty_.back() == 0) *at++ = ',';
  empty_.back() = 0;
  return new_line(at, 2 * empty_.size());
}

void JsonText::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  char* at = room(item_room(0));
  used_ = static_cast<size_t>(next_item(at) - chunk_.get());
}

void JsonText::key(std::string_view name) {
  char* at = next_item(room(item_room(name.size() + 4)));
  *at++ = '"';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '"';
  *at++ = ':';
  *at++ = ' ';
  used_ = static_cast<size_t>(at - chunk_.get());
  after_key_ = true;
}

void JsonText::open(char bracket) {
  before_value();
  put(bracket);
  empty_.push_back(1);
}

void JsonText::close(char bracket) {
  const bool empty = empty_.back() != 0;
  empty_.pop_back();
  char* at = room(item_room(1));
  if (!empty) at = new_line(at, 2 * empty_.size());
  *at++ = bracket;
  used_ = static_cast<size_t>(at - chunk_.get());
}

void JsonText::string(std::string_view utf8) {
  before_value();
  std::string quoted;
  AppendJsonString(utf8, &quoted);
  put(quoted);
}

void JsonText::cp437(std::string_view cp437) {
  before_value();
  // Printable ASCII but the quote and the backslash is itself in both, and
  // goes in as it is; a text that holds anything else is converted and
  // escaped whole.
  const bool fits = cp437.size() + 2 <= kChunk;
  if (fits) {
    char* at = room(cp437.size() + 2);
    *at++ = '"';
    size_t plain = 0;
    for (; plain < cp437.size(); ++plain) {
      const char c = cp437[plain];
      if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') break;
      *at++ = c;
    }
    if (plain == cp437.size()) {
      *at = '"';
      used_ += cp437.size() + 2;
      return;
    }
  }
  std::string quoted;
  AppendJsonString(cp437_to_utf8(std::string(cp437)), &quoted);
  put(quoted);
}

void JsonText::number(int64_t n) {
  before_value();
  char* at = room(24);
  used_ += static_cast<size_t>(std::to_chars(at, at + 24, n).ptr - at);
}

void JsonText::tenths(int64_t tenths) {
  before_value();
  // As the report's other shares: "-" for a negative one, the units, one decimal.
  char* at = room(26);
  char* end = at;
  const int64_t magnitude = tenths < 0 ? -tenths : tenths;
  if (tenths < 0) *end++ = '-';
  end = std::to_chars(end, at + 24, magnitude / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + magnitude % 10);
  used_ += static_cast<size_t>(end - at);
}

void JsonText::boolean(bool value) {
  before_value();
  put(value ? std::string_view("true") : std::string_view("false"));
}

void JsonText::null() {
  before_value();
  put(std::string_view("null"));
}
