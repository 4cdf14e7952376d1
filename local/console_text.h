#pragma once

#include <string>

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
void print(const std::string& cp437_text);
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
// one (F1 13Bh, Up 148h). Waits for it without spinning.
int read_key();
// An empty line, "Press Any Key To Continue ", and one key, not shown.
void press_any_key();
