#pragma once

#include <string>
#include <vector>

// The bytes a question file must hold, spelled out here rather than taken
// from the record code, so a test sees a field in the wrong place.
inline std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}
inline std::string le16(int value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string header_bytes(const std::string& tag) { return padded(tag, 79); }
inline std::string record_bytes(const std::vector<std::string>& lines,
                                const std::vector<std::string>& answers, char correct, int points) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  std::string entries;
  char letter = 'A';
  for (const std::string& answer : answers)
    entries += std::string(1, letter++) + "> " + answer + "\r";
  return padded(text, 215) + le16(static_cast<int>(answers.size())) + padded(entries, 1560) +
         correct + le16(points);
}
