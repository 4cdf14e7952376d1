#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// JSON written straight into a string as it is made, laid out byte for byte
// as nlohmann-json's dump(2) lays out the same values: two blanks a level,
// "key": value, an empty array or object as [] or {}, UTF-8 kept and only
// the quote, the backslash and control characters escaped. A report of
// thousands of callers is written, not built as objects first.
//
//   JsonText json;
//   json.begin_object();
//   json.number("responses", 12);
//   json.key("top_ten");
//   json.begin_array();
//   ...
//   json.end_array();
//   json.end_object();
//   std::string text = json.take();
//
// A member is a key followed by one value; the named shorthands write both.
// Keys are the report's own names, plain ASCII, and are written as they are.
class JsonText {
 public:
  // `expected`: about how many bytes the document will take, reserved at once.
  explicit JsonText(size_t expected = 4096);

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

  // The text written so far; the writer is empty afterwards.
  std::string take();
  // The same ended with a line end, as a report's document ends.
  std::string take_line() {
    put('\n');
    return take();
  }

 private:
  void open(char bracket);
  void close(char bracket);
  // The comma, line end and indent before an array's element or a member,
  // written at `at`, and where they end; room for item_room(0) bytes there.
  char* next_item(char* at);
  size_t item_room(size_t more) const { return 2 + 2 * empty_.size() + more; }
  void before_value();
  // Room for n more bytes (at most kChunk) in the chunk, and where they go.
  char* room(size_t n) {
    if (kChunk - used_ < n) flush();
    return chunk_.get() + used_;
  }
  void flush();
  void put(std::string_view bytes);
  void put(char c) {
    *room(1) = c;
    ++used_;
  }

  // The document is written a chunk at a time into a buffer that stays in
  // the cache, and each full chunk appended to the text: the text's pages
  // are touched once, by the copy, and never filled first.
  static constexpr size_t kChunk = 64 * 1024;
  std::string text_;
  std::unique_ptr<char[]> chunk_;
  size_t used_ = 0;          // bytes of the chunk written
  std::vector<char> empty_;  // for each open array or object: nothing in it yet
  bool after_key_ = false;
};

// `utf8` as a JSON string, quotes included, appended to *out.
void AppendJsonString(std::string_view utf8, std::string* out);
