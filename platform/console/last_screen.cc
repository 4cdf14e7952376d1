#include "platform/console/last_screen.h"

#include "platform/screen/cp437.h"
#include "platform/screen/cp437_text.h"

namespace {

// PC colour numbers (black blue green cyan red magenta brown grey) in SGR.
constexpr int kSgrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool shows_something(const Cell& cell) {
  const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
  return !blank || (cell.attr & 0x70) != 0;
}

// The columns of a row up to its last cell that shows something.
int used_columns(const TextScreen& screen, int row) {
  int used = kScreenColumns;
  while (used > 0 && !shows_something(screen.at(row, used - 1))) --used;
  return used;
}

std::string sgr(uint8_t attr, int colours) {
  const int fore = attr & 0x0F;
  const int back = (attr >> 4) & 0x07;
  std::string code = "\x1b[0";
  if ((fore & 8) != 0 && colours < 16) code += ";1";
  if ((attr & 0x80) != 0) code += ";5";
  const int base = (fore & 8) != 0 && colours >= 16 ? 90 : 30;
  code += ";" + std::to_string(base + kSgrColour[fore & 7]);
  code += ";" + std::to_string(40 + kSgrColour[back]);
  return code + "m";
}

}  // namespace

std::string last_screen_text(const TextScreen& screen, int colours) {
  int first = 0;
  int last = kScreenRows - 1;
  while (first <= last && used_columns(screen, first) == 0) ++first;
  while (last >= first && used_columns(screen, last) == 0) --last;
  std::string out;
  for (int row = first; row <= last; ++row) {
    const int used = used_columns(screen, row);
    int shown_attr = -1;
    for (int column = 0; column < used; ++column) {
      const Cell& cell = screen.at(row, column);
      if (colours > 0 && cell.attr != shown_attr) {
        out += sgr(cell.attr, colours);
        shown_attr = cell.attr;
      }
      append_utf8(cp437_to_unicode(cell.ch), &out);
    }
    // Plain again before the line ends, so no colour runs on past the row.
    if (shown_attr >= 0) out += "\x1b[0m";
    out += "\r\n";
  }
  return out;
}
