#pragma once

#include <string>
#include <string_view>

#include "platform/bios/bios_keyboard.h"

// The console routines of the local tools: plain DOS console output in the 16
// text-mode colours, with the cursor placed by row and column from 1, the way
// the tools' screens are laid out.

// Clears the text window (the whole screen unless view_print limited it) in
// the current colour and puts the cursor at its first row, column 1.
void cls();
// Row 1 to 25, column 1 to 80.
void locate(int row, int column);
// The cursor's row, from 1 as locate counts it.
int cursor_row();
// Foreground 0 to 15 (16 to 31 blinking), background 0 to 7.
void color(int foreground, int background = 0);
// CP437 text at the cursor in the current colour; CR, LF, BS and BEL act.
void print(std::string_view cp437_text);
// The text, then the end of the line.
void print_line(const std::string& text = "");
void bell();

// Limits scrolling to rows top to bottom (from 1) and puts the cursor at the
// start of row top; view_print_whole gives the whole screen back, cursor at
// row 1, column 1.
void view_print(int top, int bottom);
void view_print_whole();

// (80 - length) \ 2 blanks, then the text: a title line.
std::string centred(const std::string& text);
// Decimal digits with no blank before them ("-5", "0", "17").
std::string number_text(int value);
// "MM/DD/YY" from the PC's clock.
std::string todays_date();

// The next key: its character code, or 100h + the scan code for a key without
// one (F1 13Bh, Up 148h). Waits for it without spinning. Ctrl-C and
// Ctrl-Break (SIGINT too, see local_session.h) end the tool there and then
// with kInterruptedExit: nothing typed so far is kept, and every write the
// tool made before it was already whole.
int read_key();
// An empty line, "Press Any Key To Continue ", and one key, not shown.
void press_any_key();
// Keeps what the screen shows for kHoldSeconds, or until a key is pressed,
// whichever comes first: a message the next screen would clear at once. The
// key is left for whatever reads the keyboard next. Under a replaced clock
// the time passes at once.
constexpr int kHoldSeconds = 2;
void hold_message();

// Exit code of a tool ended by Ctrl-C or Ctrl-Break, as a Linux console
// program ended by SIGINT reports it.
constexpr int kInterruptedExit = 130;
// Ctrl-Break as the PC BIOS puts it in the keyboard buffer (0000h).
constexpr BiosKey kCtrlBreakKey{0, 0};
// True for Ctrl-C and Ctrl-Break.
bool is_break_key(BiosKey key);
// Ctrl-Break from outside the keyboard (SIGINT), from any thread: the next
// read_key ends the tool, even with the type-ahead buffer full.
void request_break();
