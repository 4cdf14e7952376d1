#include "sysop/json_text.h"

#include "platform/screen/cp437_text.h"
#include "sysop/report_percent.h"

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

void JsonText::next_item() {
  if (empty_.empty()) return;
  *out_ += empty_.back() ? "\n" : ",\n";
  empty_.back() = false;
  out_->append(2 * empty_.size(), ' ');
}

void JsonText::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  next_item();
}

void JsonText::key(std::string_view name) {
  next_item();
  AppendJsonString(name, out_);
  *out_ += ": ";
  after_key_ = true;
}

void JsonText::open(char bracket) {
  before_value();
  *out_ += bracket;
  empty_.push_back(true);
}

void JsonText::close(char bracket) {
  const bool empty = empty_.back();
  empty_.pop_back();
  if (!empty) {
    *out_ += '\n';
    out_->append(2 * empty_.size(), ' ');
  }
  *out_ += bracket;
}

void JsonText::string(std::string_view utf8) {
  before_value();
  AppendJsonString(utf8, out_);
}

void JsonText::cp437(std::string_view cp437) {
  before_value();
  // Mostly nothing to escape: the text goes in as it is converted, and is
  // written again escaped only when it holds what JSON escapes.
  const size_t start = out_->size();
  *out_ += '"';
  append_cp437_as_utf8(cp437, out_);
  for (size_t at = start + 1; at < out_->size(); ++at) {
    if (needs_escape((*out_)[at])) {
      const std::string utf8 = out_->substr(start + 1);
      out_->resize(start);
      AppendJsonString(utf8, out_);
      return;
    }
  }
  *out_ += '"';
}

void JsonText::number(int64_t n) {
  before_value();
  *out_ += std::to_string(n);
}

void JsonText::tenths(int64_t tenths) {
  before_value();
  *out_ += PercentNumber(tenths);
}

void JsonText::boolean(bool value) {
  before_value();
  *out_ += value ? "true" : "false";
}

void JsonText::null() {
  before_value();
  *out_ += "null";
}
