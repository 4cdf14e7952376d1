#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One object of a JSON bank (a result, a question) as the streaming reader
// collects it: each member a string, a whole number or an array of such
// items; a value of any other kind is known by its kind alone, so an object
// takes little memory whatever it holds.
struct JsonValue {
  enum class Kind { kString, kInteger, kOther, kArray };
  Kind kind = Kind::kOther;
  std::string text;              // kString
  int64_t integer = 0;           // kInteger
  std::vector<JsonValue> items;  // kArray: its first kMaxItems items
  size_t item_count = 0;         // kArray: all its items

  static constexpr size_t kMaxItems = 64;
};

using JsonFields = std::map<std::string, JsonValue>;

// The member `key` when it is a string, else nullptr.
inline const std::string* json_string(const JsonFields& fields, const char* key) {
  const auto it = fields.find(key);
  return it != fields.end() && it->second.kind == JsonValue::Kind::kString ? &it->second.text
                                                                           : nullptr;
}
