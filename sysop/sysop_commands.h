#pragma once

// ztsysop's command-line modes, beside its screens: list, add, remove and
// report. argv[1] names the command. Returns the exit code: 0, or 1 after
// one line on standard error, with nothing written.
int RunSysopCommand(int argc, char** argv);
