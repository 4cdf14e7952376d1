// Any byte stream a caller or a display file can produce, written to the
// local console: the driver must never leave the screen or the cursor.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/screen/ansi_console.h"
#include "platform/screen/screen_writer.h"
#include "platform/screen/text_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextScreen screen;
  ScreenWriter writer(screen);
  AnsiConsole console(writer, screen);
  for (size_t i = 0; i < size; ++i) {
    console.write(data[i]);
    if (screen.cursor_row() < 0 || screen.cursor_row() >= kScreenRows ||
        screen.cursor_column() < 0 || screen.cursor_column() > kScreenColumns) {
      std::abort();
    }
  }
  return 0;
}
