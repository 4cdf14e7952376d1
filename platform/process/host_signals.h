#pragma once

// Linux signals that stand for PC events (Ctrl-Break, a hang-up). A watched
// signal runs its action on a watcher thread of its own, never inside the
// signal handler, so the action may lock and write like any other code.
using SignalAction = void (*)();

void watch_signal(int signo, SignalAction action);
// Gives the signal back its default disposition.
void unwatch_signal(int signo);

// A file-size limit (RLIMIT_FSIZE, as a board or a quota may set) kills a
// program that writes past it with SIGXFSZ. Ignored, the write fails with
// EFBIG instead, which the DOS files report as a full disk. Every program
// does this at start-up (console_start).
void ignore_file_size_signal();
