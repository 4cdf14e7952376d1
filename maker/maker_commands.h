#pragma once

// ztmaker's command-line modes, beside its screens: --import FILE and
// --export NAME. Returns the exit code: 0, or 1 after one line on standard
// error, with nothing written.
int RunMakerCommand(int argc, char** argv);
