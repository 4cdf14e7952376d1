#pragma once

#include <cstdint>

// The door's clock and the caller's time limit.

// Seconds since 1 January 1970 of the local date and time, counted the door's
// way from a table of days before each month; it runs on across midnight and
// the new year. The table is fixed data, ready before the first read.
int32_t door_clock();
// Days before the first of each month, minus one, for a common year (index 1 to 12).
extern const int16_t MonthTable[13];

// Recomputes MinutesLeft; warns once at five minutes left (remote calls
// only) and sends the caller back to the BBS at none. Not while InChat.
void check_time_left();
// 0 not armed, 1 armed, 2 warning given; init_door sets it to 0.
extern int16_t WarnState;

// Returns after n seconds of the door clock. Under a replaced clock (tests)
// the clock moves on by n at once. `meanwhile`, when given, runs before each
// slice of the wait (it may end the program).
void wait_seconds(int16_t n, void (*meanwhile)() = nullptr);

// 1 starts a credited period (the sysop's shell, chat); anything else ends it,
// gives its minutes back through TimeAdjust and checks the time left.
void time_credit(int16_t flag);
