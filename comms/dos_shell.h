#pragma once

// The sysop's shell (F5): the caller is told to wait, the shell named by the
// setting ZT_SHELL runs on the local terminal, and the door then carries on
// where it was, the caller's time unchanged. The local terminal may be a
// caller's own line (a board that runs a local-mode door on it), so there is
// no shell unless the sysop has named one.

// True when ZT_SHELL names a shell.
bool dos_shell_enabled();
// Runs the shell and returns when the sysop leaves it; nothing at all when
// dos_shell_enabled() is false.
void dos_shell();
