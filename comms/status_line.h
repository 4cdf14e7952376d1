#pragma once

#include <cstdint>

// The sysop's status line on lines 24 and 25 of the local screen: never
// scrolled by door output, never sent to the caller. Three pages: 0 the caller
// summary with a clock, 2 the sysop keys, 4 the caller's details.

// True while page 0 is on the screen; only then does the clock move.
extern bool StatusClockOn;

// Draws page 0, 2 or 4 (any other page draws nothing). The local cursor is
// where it was when this returns.
void draw_status(int16_t page);
// Called on every key read: on page 0, puts the time of day on the line once
// a minute of the door clock has passed since the last time it did.
void update_status_clock();
