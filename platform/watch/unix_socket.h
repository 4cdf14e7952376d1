#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <string>

// Unix stream sockets by path, for the watch socket's two ends.

// False when the path does not fit a socket address (or is empty).
bool unix_socket_address(const std::string& path, sockaddr_un* address);
// A connected, close-on-exec socket; -1 with errno set when it cannot connect.
int unix_socket_connect(const std::string& path);
// The user and process at the other end of a connected socket (SO_PEERCRED);
// false when the kernel does not say.
bool unix_socket_peer(int fd, uid_t* uid, pid_t* pid = nullptr);
