/*
 * Copies one row's character bytes, still CP437, into a fixed-width string.
 */
#include "platform/screen/text_screen.h"

std::string TextScreen::row_text(int row) const {
  std::string text(kScreenColumns, ' ');
  for (int column = 0; column < kScreenColumns; ++column) text[column] = at(row, column).ch;
  return text;
}
