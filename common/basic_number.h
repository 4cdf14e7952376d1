#pragma once

#include <cstdint>
#include <string>

// Numbers the way the BASIC run-time of the original programs treats them.

// The value of the number a text begins with, as BASIC's VAL: leading blanks
// (and tabs, line feeds) skipped, then an optional sign, digits, an optional
// decimal point with digits and an optional exponent ("E" or "D", sign,
// digits); 0 when the text does not begin with a number. "2400 BAUD" -> 2400,
// "3X" -> 3, "X3" -> 0, " -1.5E2" -> -150. "&H" followed by hexadecimal digits
// is read as hex_value. A value beyond a double raises kErrOverflow.
double leading_number(const std::string& text);

// Nearest whole number, an exact half to the even neighbour (BASIC's CINT and
// every assignment to an integer): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double round_half_even(double value);
// The whole-number part, the fraction dropped (FIX): -2.9 -> -2.
double drop_fraction(double value);
// The largest whole number not above the value (INT): -2.1 -> -3, 2.9 -> 2.
double round_down(double value);

// True when the value, rounded half to even, fits a 16-bit integer (for the
// entries that refuse an out-of-range number rather than fail).
bool fits_int16(double value);
// The value rounded half to even as a 16-bit integer; outside -32768..32767
// raises the overflow run-time error (kErrOverflow, 6), as BASIC does.
int16_t to_int16(double value);
// The same for 32-bit integers (BASIC's long).
int32_t to_int32(double value);

// The value of the hexadecimal number a text begins with (blanks skipped,
// digits 0-9 A-F in either case; 0 when none): "3E8" -> 1000, "2f8" -> 760,
// "XYZ" -> 0. Up to four digits give a 16-bit value as BASIC's &H does
// ("FFFF" -> -1), up to eight a 32-bit one; more raises kErrOverflow.
int32_t hex_value(const std::string& text);
