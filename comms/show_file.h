#pragma once

#include <string>

// Bulletins and news screens: a file of text or ANSI sent to the caller as it
// is, mirrored on the local window, with a "More?" pause at every full page.
// A first byte "{" shows the file without pauses, "@" pauses with "Press Any
// Key" and reads no keys meanwhile. An ANSI caller gets name + "G" when there
// is one. A missing file shows nothing at all.
void show_file(const std::string& name);

// Counts one line of output (every new line the door writes comes here). While
// a file is shown it offers the pause when a page is full; at any time it
// serves the sysop's status and function keys waiting at the local keyboard.
void page_check();
