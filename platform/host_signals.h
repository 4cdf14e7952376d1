#pragma once

// Linux signals that stand for PC events (Ctrl-Break, a hang-up). A watched
// signal runs its action on a watcher thread of its own, never inside the
// signal handler, so the action may lock and write like any other code.
using SignalAction = void (*)();

void watch_signal(int signo, SignalAction action);
// Gives the signal back its default disposition.
void unwatch_signal(int signo);
