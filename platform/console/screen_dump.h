#pragma once

#include <array>
#include <string>

#include "platform/screen/text_screen.h"

// The local screen as a text file, for tests that watch a program from outside:
//   lines 1-25   the 80 characters of rows 1 to 25, CP437 bytes (a cell holding
//                0, 10 or 13 is written as a blank so the lines stay lines)
//   lines 26-50  the 80 attributes of rows 1 to 25, two upper-case hex digits each
//   line 51      "cursor ROW COLUMN shown" or "... hidden", ROW and COLUMN from 1
// Every line ends with LF.
std::string format_screen_dump(const TextScreen& screen);

struct ScreenDump {
  std::array<std::string, kScreenRows> rows;        // 80 characters each
  std::array<std::string, kScreenRows> attributes;  // 80 attribute bytes each
  int cursor_row = 0;                               // from 1
  int cursor_column = 0;                            // from 1
  bool cursor_shown = false;
};
// False when the text is not a whole dump.
bool parse_screen_dump(const std::string& text, ScreenDump* dump);

// Writes the dump to path through a temporary file and a rename, so a reader
// never sees half of it. False on failure.
bool write_screen_dump_file(const TextScreen& screen, const std::string& path);
