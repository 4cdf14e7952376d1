/*
 * Sends a colour and then a text, with no reset afterwards, so the colour stays for what follows.
 * An empty piece in put_prompt_keys still uses up its turn of colour.
 */
#include "door/coloured_text.h"

#include "comms/door_colours.h"
#include "comms/output.h"

void put_coloured(const char* colour, const std::string& text) {
  put_ansi(colour);
  print_line(text, 0, 0);
}

void put_prompt_keys(std::initializer_list<std::string> pieces) {
  bool key = false;
  for (const std::string& piece : pieces) {
    put_coloured(key ? ansi::kLightRed : ansi::kYellow, piece);
    key = !key;
  }
}
