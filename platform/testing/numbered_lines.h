#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// For tests and benchmarks of a long display: `count` lines of `line_bytes`
// bytes each, CR LF included, line i starting with its number in five digits
// and a blank ("00001 BCDE..."), so that whoever reads the display can tell
// which line has come. The letters differ from line to line.
inline std::string numbered_lines(int count, size_t line_bytes) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d ", i);
    std::string line = number;
    while (line.size() < line_bytes - 2) line += static_cast<char>('A' + (line.size() + i) % 26);
    text += line + "\r\n";
  }
  return text;
}
