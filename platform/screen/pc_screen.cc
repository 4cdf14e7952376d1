#include "platform/screen/pc_screen.h"

namespace {

struct Pc {
  TextScreen screen;
  ScreenWriter writer{screen};
  AnsiConsole console{writer, screen};
};

// Made when the program is loaded, as the PC's video memory is there at
// power-on: the screen is used on every line drawn, and a function's own
// static would be looked at for its first use every time.
constinit Pc instance;

Pc& pc() { return instance; }

}  // namespace

TextScreen& pc_screen() { return pc().screen; }
ScreenWriter& pc_screen_writer() { return pc().writer; }
AnsiConsole& pc_console() { return pc().console; }

void reset_pc_screen() {
  pc().writer.set_video_mode(3);
  pc().writer.set_cursor_shape(6, 7);
  pc().console.reset();
}
