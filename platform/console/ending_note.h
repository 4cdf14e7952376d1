#pragma once

#include <string>

// Why the program ended, for the board's log: one plain line on standard
// error, written by main once the local terminal is given back. The first
// note of a run is the one kept. No note is kept when standard error is a
// caller's line (a stdio door whose board gave it one descriptor for all
// three): the caller must never see it.
void note_ending(const std::string& line);
// Writes the note as "PROGRAM: LINE" and forgets it; nothing without a note.
void write_ending_note(const char* program);
// True when standard error is one of the caller's lines (standard input or
// output of a stdio wire, an inherited fd: socket, a tty device): no word for
// the sysop may be written there.
bool stderr_is_a_line();
// The same for any descriptor (standard output, where the terminal console
// leaves its last screen).
bool fd_is_a_line(int fd);
