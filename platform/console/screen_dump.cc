/*
 * Turns the text screen into lines of characters, hex attributes and cursor state, and reads such
 * text back into a ScreenDump. Formatter and parser agree on the layout by order and line length
 * alone, so a change to one needs the same change in the other. The file writer puts the formatted
 * text in place with a rename.
 */
#include "platform/console/screen_dump.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/process/write_all.h"

std::string format_screen_dump(const TextScreen& screen) {
  std::string out;
  // Each row takes 80 characters, 160 hex digits and two line feeds; the 32 bytes cover the cursor
  // line.
  out.reserve(kScreenRows * (kScreenColumns * 3 + 2) + 32);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const uint8_t ch = screen.at(row, column).ch;
      out += (ch == 0 || ch == '\n' || ch == '\r') ? ' ' : static_cast<char>(ch);
    }
    out += '\n';
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const uint8_t attr = screen.at(row, column).attr;
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  // The screen counts from 0 and the dump from 1: the top left corner is "cursor 1 1".
  out += "cursor " + std::to_string(screen.cursor_row() + 1) + " " +
         std::to_string(screen.cursor_column() + 1) +
         (screen.cursor_hidden() ? " hidden\n" : " shown\n");
  return out;
}

// On false, dump may already hold the rows read before the bad line.
bool parse_screen_dump(const std::string& text, ScreenDump* dump) {
  std::istringstream in(text);
  std::string line;
  for (int row = 0; row < kScreenRows; ++row) {
    if (!std::getline(in, line) || line.size() != kScreenColumns) return false;
    dump->rows[row] = line;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    if (!std::getline(in, line) || line.size() != 2 * kScreenColumns) return false;
    std::string attrs(kScreenColumns, '\0');
    for (int column = 0; column < kScreenColumns; ++column) {
      unsigned value = 0;
      if (std::sscanf(line.c_str() + 2 * column, "%2X", &value) != 1) return false;
      attrs[column] = static_cast<char>(value);
    }
    dump->attributes[row] = attrs;
  }
  if (!std::getline(in, line)) return false;
  char shown[8] = {};
  if (std::sscanf(line.c_str(), "cursor %d %d %7s", &dump->cursor_row, &dump->cursor_column,
                  shown) != 3) {
    return false;
  }
  dump->cursor_shown = std::string(shown) == "shown";
  return true;
}

bool write_screen_dump_file(const TextScreen& screen, const std::string& path) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string text = format_screen_dump(screen);
  const bool written = write_all(fd, text);
  // Closed even after a failed write, and an error from close counts as a failure too.
  const bool ok = close(fd) == 0 && written;
  // A failure removes the temporary file and leaves an earlier dump at path as it was.
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
