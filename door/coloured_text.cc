#include "door/coloured_text.h"

#include "comms/output.h"

void put_coloured(const char* colour, const std::string& text) {
  put_ansi(colour);
  print_line(text, 0, 0);
}
