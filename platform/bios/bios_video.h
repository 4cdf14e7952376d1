#pragma once

#include <cstdint>

#include "platform/screen/text_screen.h"

// The PC BIOS video services (interrupt 10h) on the 80 x 25 text screen, page
// 0 only. Rows and columns count from 0.

struct BiosCursor {
  uint8_t row;
  uint8_t column;
};

void bios_set_video_mode(uint8_t mode);                  // 00h: also clears the screen
uint8_t bios_get_video_mode();                           // 0Fh
void bios_set_cursor_shape(uint8_t start, uint8_t end);  // 01h: start 20h hides it
void bios_set_cursor(uint8_t row, uint8_t column);       // 02h
BiosCursor bios_get_cursor();                            // 03h
// 06h: scroll the window (top, left)-(bottom, right) up by lines, the
// new rows blank in attr; 0 lines blanks the whole window.
void bios_scroll_up(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);
// 09h: count copies of the character with attr from the cursor on; 0Ah: the
// same keeping each cell's attribute. Neither moves the cursor; nothing is
// written past the end of the screen.
void bios_write_char_attr(uint8_t ch, uint8_t attr, uint16_t count);
void bios_write_char(uint8_t ch, uint16_t count);
