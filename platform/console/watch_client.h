#pragma once

#include <string>

// The watcher (`ztdoor --watch PATH`): attaches to a door serving its local
// screen on the socket at path (watch_server.h), draws that screen on this
// terminal through the terminal console backend, and sends what is typed
// here to the door as its local keyboard, while this watcher holds it.
// Ctrl-] detaches and leaves the door running; the sysop's shell (F5) runs
// here, on this terminal. The door must be this user's. Returns the exit
// code: 0 when detached or the door ended, 1 when it could not watch.
int watch_door(const std::string& path);
