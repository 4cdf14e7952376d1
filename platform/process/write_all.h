#pragma once

#include <string_view>

// Writes all of `bytes` to a blocking descriptor (a file, a pipe, the
// terminal), as many writes as it takes; a write a signal interrupts is
// made again. False when a write fails or takes nothing: errno then says why.
// A caller's line goes through fd_write_all instead, which never blocks.
bool write_all(int fd, std::string_view bytes);
