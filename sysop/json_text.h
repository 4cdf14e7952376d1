#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// JSON written straight into a string as it is made, laid out byte for byte
// as nlohmann-json's dump(2) lays out the same values: two blanks a level,
// "key": value, an empty array or object as [] or {}, UTF-8 kept and only
// the quote, the backslash and control characters escaped. A report of
// thousands of callers is written, not built as objects first.
//
//   JsonText json(&out);
//   json.begin_object();
//   json.number("responses", 12);
//   json.key("top_ten");
//   json.begin_array();
//   ...
//   json.end_array();
//   json.end_object();
//
// Members are a key followed by one value; the named shorthands write both.
class JsonText {
 public:
  explicit JsonText(std::string* out) : out_(out) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view name);

  void string(std::string_view utf8);
  // CP437 text from the door's files, as the characters the screen draws.
  void cp437(std::string_view cp437);
  void number(int64_t n);
  // A share kept in tenths (417), written as dump() writes the double 41.7.
  void tenths(int64_t tenths);
  void boolean(bool value);
  void null();

  void string(std::string_view name, std::string_view utf8) { key(name), string(utf8); }
  void cp437(std::string_view name, std::string_view text) { key(name), cp437(text); }
  void number(std::string_view name, int64_t n) { key(name), number(n); }
  void tenths(std::string_view name, int64_t n) { key(name), tenths(n); }
  void boolean(std::string_view name, bool value) { key(name), boolean(value); }

 private:
  void open(char bracket);
  void close(char bracket);
  // The comma, line end and indent before an array's element or a member.
  void next_item();
  void before_value();

  std::string* out_;
  std::vector<bool> empty_;  // for each open array or object: nothing in it yet
  bool after_key_ = false;
};

// `text` as a JSON string, quotes included, appended to *out.
void AppendJsonString(std::string_view utf8, std::string* out);
