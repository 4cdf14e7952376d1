#include "platform/screen/pc_screen.h"

namespace {

struct Pc {
  TextScreen screen;
  ScreenWriter writer{screen};
  AnsiConsole console{writer, screen};
};

Pc& pc() {
  static Pc instance;
  return instance;
}

}  // namespace

TextScreen& pc_screen() { return pc().screen; }
ScreenWriter& pc_screen_writer() { return pc().writer; }
AnsiConsole& pc_console() { return pc().console; }

void reset_pc_screen() {
  pc().writer.set_video_mode(3);
  pc().writer.set_cursor_shape(6, 7);
  pc().console.reset();
}
