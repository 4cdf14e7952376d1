#pragma once

// A file lock another node holds must not make the door deaf to the end of
// its call: between the slices of every lock wait (platform/dos/lock_wait.h) the
// call is looked at, and a lost carrier, or in a local call a board's SIGHUP
// or SIGTERM, ends it the usual way (lost_carrier).
void watch_call_in_lock_waits();
