#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen/screen_writer.h"

// The DOS console device with an ANSI.SYS-compatible driver installed: every
// byte a program writes to the console comes here. Plain bytes are drawn at
// the cursor in the current attribute; CR, LF, BS, TAB and BEL act; ESC [
// sequences move the cursor, erase and set colours:
//   H f (position)  A B C D (moves)  s u (save/restore)  J (erase display)
//   K (erase line)  m (SGR 0 1 4 5 7 8 30-37 40-47)  h l (modes, ignored).
// Unknown sequences are swallowed whole, as the driver does.
class AnsiConsole {
 public:
  constexpr explicit AnsiConsole(ScreenWriter& writer, const TextScreen& screen)
      : writer_(writer), screen_(screen) {}

  void write(uint8_t byte);
  // The same as writing text a byte at a time, stopping just after a byte
  // that leaves the cursor below last_row: returns how many bytes it took.
  // Plain characters go to the screen a row at a time.
  size_t write(std::string_view text, int last_row = kScreenRows - 1);
  // All of text, in a text window of rows 0 to last_row that the program
  // keeps itself: before each byte and after the last, a cursor below the
  // window scrolls the window's rows up by one, the new row blank in
  // blank_attr, and comes back to the start of the window's last row.
  void write_in_window(std::string_view text, int last_row, uint8_t blank_attr);

  // The attribute plain characters are drawn in (what COLOR sets).
  uint8_t attribute() const { return attribute_; }
  void set_attribute(uint8_t attr);
  // Back to the power-on state: grey on black, no sequence half read.
  void reset();

  // Parser states and the actions of the transition table.
  enum class State : uint8_t { kGround, kEscape, kCsi, kCount };
  enum class Action : uint8_t {
    kPrint,
    kControl,
    kStartEscape,
    kStartCsi,
    kParam,
    kPrivate,
    kDispatch,
    kAbandon,
    kIgnore
  };

 private:
  // A whole ESC [ sequence at the start of text, taken at once: how many
  // bytes it was, 0 when the byte path must take it.
  size_t take_sequence(std::string_view text);
  void control(uint8_t byte);
  void dispatch(uint8_t final_byte);
  int param(int index, int fallback) const;
  void select_graphic_rendition();
  void apply_rendition(int p);  // one SGR parameter; attribute_ is then made afresh
  uint8_t compute_attribute() const;
  void erase_display();
  void erase_line();

  ScreenWriter& writer_;
  const TextScreen& screen_;
  State state_ = State::kGround;
  static constexpr int kMaxParams = 16;
  std::array<int, kMaxParams> params_{};
  int param_count_ = 0;
  int saved_row_ = 0;
  int saved_column_ = 0;
  // SGR state; the attribute is computed from it.
  uint8_t foreground_ = 7;
  uint8_t background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool concealed_ = false;
  // What the SGR state above comes to, made whenever it changes: every plain
  // run and line feed asks for it.
  uint8_t attribute_ = kGreyOnBlack;
};
