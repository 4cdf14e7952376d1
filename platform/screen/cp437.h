#pragma once

#include <cstdint>

// Code page 437, the PC's character set, as the screen shows it: the glyphs of
// the control codes (a smiley for 1, a note for 13) included, since video
// memory draws every byte.
char32_t cp437_to_unicode(uint8_t ch);
// The CP437 byte that shows a Unicode character, or -1 when there is none.
int unicode_to_cp437(char32_t code_point);
