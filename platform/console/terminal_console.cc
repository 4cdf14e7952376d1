/*
 * Draws the text screen through ncurses and turns what is typed there into BIOS keys. The
 * constructor takes the terminal; if that fails, present and pump_keys do nothing. present
 * remembers the screen it was given, so that a resize, a changed note or the end of a shell can
 * draw it again. release gives the terminal back, and finish calls it between the last drawing and
 * the copy left on the normal screen.
 */
#include "platform/console/terminal_console.h"

#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/pc_keys.h"
#include "platform/console/ending_note.h"
#include "platform/console/last_screen.h"
#include "platform/console/shell.h"
#include "platform/console/terminal_keys.h"
#include "platform/console/terminal_restore.h"
#include "platform/process/write_all.h"
#include "platform/screen/cp437.h"

namespace {

// PC colour numbers (black blue green cyan red magenta brown grey) in curses.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is grey on black (assume_default_colors), so grey takes the zero slot.
short pair_number(int foreground, int background) {
  // Runs from 0 to 127. Bright white on blue (15, 1) is 64 + 0 + 1 = 65; blue on black (1, 0) is 6
  // * 8 = 48.
  return static_cast<short>(((foreground & 8) != 0 ? 64 : 0) + ((foreground & 7) ^ 7) * 8 +
                            background);
}

// Lets the shell handover's plain functions reach the console; null once the terminal is released.
TerminalConsole* running = nullptr;

// Around the sysop's shell the terminal is the shell's, in its ordinary mode.
void suspend_for_shell() {
  // Saves the raw mode for resume_after_shell, so it must come before endwin.
  def_prog_mode();
  endwin();
}

void resume_after_shell() {
  reset_prog_mode();
  // The shell has written over the screen, so curses must repaint all of it, not just what it
  // thinks has changed.
  clearok(stdscr, TRUE);
  if (running != nullptr) running->redraw();
}

}  // namespace

void TerminalConsole::redraw() {
  if (last_ != nullptr) present(*last_);
}

void TerminalConsole::note_over_screen(bool on) {
  note_over_ = on;
  redraw();
}

TerminalConsole::TerminalConsole() {
  // ncurses takes the character encoding from the locale, so this must precede newterm.
  std::setlocale(LC_CTYPE, "");
  terminal_restore_arm(STDOUT_FILENO);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    terminal_restore_disarm();
    std::fputs("Cannot use this terminal for the local screen.\n", stderr);
    return;
  }
  terminal_restore_learn_undo();
  active_ = true;
  running = this;
  set_shell_handover({suspend_for_shell, resume_after_shell});
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // get_wch then returns ERR at once when no key waits, which is what ends pump_keys.
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    // 16 foregrounds on 8 backgrounds need 128 pairs; with fewer, draw shows bright colours as
    // bold.
    wide_colours_ = COLORS >= 16 && COLOR_PAIRS >= 128;
    colours_ = COLORS;
    for (int fore = 0; fore < (wide_colours_ ? 16 : 8); ++fore) {
      for (int back = 0; back < 8; ++back) {
        const short pair = pair_number(fore, back);
        if (pair == 0) continue;
        const short colour = static_cast<short>(kCursesColour[fore & 7] + (fore & 8));
        init_pair(pair, colour, kCursesColour[back]);
      }
    }
  }
}

TerminalConsole::~TerminalConsole() { release(); }

// Both finish and the destructor come here; the second call finds active_ cleared and returns.
void TerminalConsole::release() {
  if (!active_) return;
  set_shell_handover({});
  running = nullptr;
  endwin();
  terminal_restore_disarm();
  active_ = false;
}

void TerminalConsole::draw_too_small() {
  erase();
  const std::string size =
      "This terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
  mvaddstr(LINES / 2 - 1, 0, "The local screen needs 80 x 25.");
  mvaddstr(LINES / 2, 0, size.c_str());
  curs_set(0);
}

void TerminalConsole::draw(const TextScreen& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const int fore = cell.attr & 0x0F;
      const int back = (cell.attr >> 4) & 0x07;
      attr_t attrs = A_NORMAL;
      // Yellow on blue, 0x1E, is pair 64 + 8 + 1 = 73 with wide colours, else pair 9 in bold.
      short pair = pair_number(wide_colours_ ? fore : fore & 7, back);
      if (!wide_colours_ && (fore & 8) != 0) attrs |= A_BOLD;
      if ((cell.attr & 0x80) != 0) attrs |= A_BLINK;
      const wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
      cchar_t glyph;
      setcchar(&glyph, text, attrs, pair, nullptr);
      // The bottom-right cell cannot move the cursor on; curses reports that, harmlessly.
      mvadd_wch(row, column, &glyph);
    }
  }
  // The note goes below the PC's 25 rows when there is room. On a terminal of just 25 it covers
  // the last row, in reverse, and only while note_over_ is set.
  if (!note_.empty() && (LINES > kScreenRows || note_over_)) {
    const int row = LINES > kScreenRows ? kScreenRows : kScreenRows - 1;
    attrset(LINES > kScreenRows ? A_NORMAL : A_REVERSE);
    mvaddnstr(row, 0, note_.c_str(), COLS);
    clrtoeol();
    attrset(A_NORMAL);
  }
  if (screen.cursor_hidden() || screen.cursor_column() >= kScreenColumns) {
    curs_set(0);
  } else {
    // A tall cursor shape (start well above the underline) shows as a block.
    curs_set(screen.cursor_start() < 5 ? 2 : 1);
    // Comes last, since refresh leaves the terminal's cursor where the window's is and drawing has
    // moved that.
    move(screen.cursor_row(), screen.cursor_column());
  }
}

void TerminalConsole::present(const TextScreen& screen) {
  if (!active_) return;
  // Keeps the address, not a copy: the screen must outlive each later redraw, which shows its
  // contents at that time.
  last_ = &screen;
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    draw_too_small();
  } else {
    draw(screen);
  }
  // Several bells between two calls give one beep.
  if (screen.bells() != bells_) {
    bells_ = screen.bells();
    beep();
  }
  refresh();
}

void TerminalConsole::push_key(int code, bool is_function_key) {
  if (auto key = bios_key_from_curses(code, is_function_key)) bios_push_key(*key);
}

void TerminalConsole::pump_keys() {
  if (!active_) return;
  while (!bios_key_buffer_full()) {
    wint_t code = 0;
    const int kind = get_wch(&code);
    if (kind == ERR) return;
    // ncurses has updated LINES and COLS by now, so the redraw chooses afresh between the screen
    // and the size message.
    if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
      clearok(stdscr, TRUE);
      redraw();
      continue;
    }
    if (kind == OK && code == 27) {
      // Esc and a letter at once is how terminals send Alt with the letter.
      wint_t next = 0;
      const int next_kind = get_wch(&next);
      if (next_kind == OK) {
        // Characters from 0x80 up become 0, as the cast would make other letters of them: U+0161
        // would turn into 0x61, an "a".
        if (auto alt = alt_key_for(static_cast<uint8_t>(next < 0x80 ? next : 0))) {
          bios_push_key(*alt);
          continue;
        }
        push_key(27, false);
        push_key(static_cast<int>(next), false);
        continue;
      }
      push_key(27, false);
      // With nothing waiting after it, the Esc stands alone.
      if (next_kind == KEY_CODE_YES) push_key(static_cast<int>(next), true);
      continue;
    }
    push_key(static_cast<int>(code), kind == KEY_CODE_YES);
  }
}

void TerminalConsole::finish(const TextScreen& screen) {
  present(screen);
  // Read before release clears it.
  const bool was_active = active_;
  release();
  // The terminal's normal screen is back: what the program last showed stays
  // there to be read, as on the PC's monitor. Never onto a caller's line.
  if (!was_active || fd_is_a_line(STDOUT_FILENO)) return;
  const std::string text = last_screen_text(screen, colours_);
  // write_all goes to the descriptor directly, so whatever stdio still buffers must go out first.
  std::fflush(stdout);
  write_all(STDOUT_FILENO, text);
}
