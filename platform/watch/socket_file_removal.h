#pragma once

#include <sys/types.h>

#include <string>

// A listening socket's file must not outlive the program, however it ends.
// Unwinding removes it (WatchServer's destructor); this covers the endings
// that do not unwind: a fatal signal, or SIGTERM, SIGHUP, SIGINT or SIGQUIT
// while the program has no handler of its own for them. The handler removes
// the file, when it is still the one the program made, and lets the signal
// take the course it had before. One file at a time.
void arm_socket_file_removal(const std::string& path, dev_t device, ino_t inode);
void disarm_socket_file_removal();
// Removes the file now when it is still the one the program made.
void remove_socket_file(const std::string& path, dev_t device, ino_t inode);
