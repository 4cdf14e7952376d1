#pragma once

#include "platform/screen/ansi_console.h"
#include "platform/screen/screen_writer.h"
#include "platform/screen/text_screen.h"

// The one screen of the emulated PC, its writer and the console driver on it.
// The BIOS video services and DOS console output work on these; the console
// backends draw them.
TextScreen& pc_screen();
ScreenWriter& pc_screen_writer();
AnsiConsole& pc_console();

// Test hook: the screen as at power-on (blank grey on black, cursor home,
// underline cursor, mode 3) and the console driver reset.
void reset_pc_screen();
