#pragma once

#include <cstdint>
#include <string>

#include "platform/console/console_backend.h"

// The PC's screen drawn with ncurses on the program's own terminal: CP437 as
// Unicode, the 16 colours (bright ones as bold where the terminal has only 8),
// blink, the cursor where the BIOS has it. A terminal smaller than 80 x 25
// shows a message instead, until it is made big enough. The terminal is put
// back at finish, with the last screen written to its normal screen (see
// last_screen.h), and also on a fatal signal or one that would end the
// program before anything else can (see terminal_restore.h).
class TerminalConsole : public ConsoleBackend {
 public:
  TerminalConsole();
  ~TerminalConsole() override;

  void present(const TextScreen& screen) override;
  int input_fd() const override { return 0; }
  void pump_keys() override;
  bool keys_typed_by_hand() const override { return true; }
  void finish(const TextScreen& screen) override;
  // Draws the last screen again, whole (after a resize or the sysop's shell).
  void redraw();
  // A line of our own under the PC's screen, shown when the terminal has a
  // row to spare (a watcher's word on who has the keyboard). Without one,
  // note_over_screen shows it over the screen's last row instead, while on.
  void set_note(const std::string& note) { note_ = note; }
  void note_over_screen(bool on);

 private:
  void release();
  void draw(const TextScreen& screen);
  void draw_too_small();
  void push_key(int code, bool is_function_key);

  bool active_ = false;
  bool wide_colours_ = false;
  int colours_ = 0;
  uint64_t bells_ = 0;
  const TextScreen* last_ = nullptr;
  std::string note_;
  bool note_over_ = false;
};
