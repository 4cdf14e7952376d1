#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/blanks.h"

// A fixed-length text field of N bytes in a record: left-justified, filled
// with blanks on the right, cut at N when a longer text is stored. Text is
// CP437 bytes.
//
//   FixedField<30> name = "Trivia";   // "Trivia" and 24 blanks
//   name.text();                      // all 30 bytes (for columns)
//   name.trimmed();                   // "Trivia" (for names and sentences)
template <size_t N>
class FixedField {
 public:
  FixedField() { bytes_.fill(' '); }
  FixedField(const std::string& text) { set(text); }  // NOLINT: stores like BASIC's LSET
  FixedField(const char* text) { set(text); }         // NOLINT

  void set(const std::string& text) {
    bytes_.fill(' ');
    text.copy(bytes_.data(), N);
  }
  std::string text() const { return std::string(bytes_.data(), N); }
  std::string trimmed() const { return trim_trailing_blanks(text()); }

  // The raw bytes, as they lie in the record. A copy of N bytes known here
  // (the field is never the record it is copied from or to): a few moves in
  // place, where std::copy's overlapping-safe form called the library.
  void load(const char* bytes) { std::memcpy(bytes_.data(), bytes, N); }
  void store(char* bytes) const { std::memcpy(bytes, bytes_.data(), N); }

  bool operator==(const FixedField&) const = default;
  static constexpr size_t kWidth = N;

 private:
  std::array<char, N> bytes_;
};

// 16-bit integers in records: least significant byte first.
inline void put_int16(char* at, int16_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  at[0] = static_cast<char>(v & 0xFF);
  at[1] = static_cast<char>(v >> 8);
}
inline int16_t get_int16(const char* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(at[0]) |
                                                    static_cast<unsigned char>(at[1]) << 8));
}
