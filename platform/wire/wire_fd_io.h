#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// Descriptor I/O shared by the wires: never blocks without a deadline, and
// gives up when the line is hung up meanwhile.

enum class FdKind {
  kSocket,  // recv/send with MSG_DONTWAIT, no SIGPIPE
  kOwned,   // opened by us with O_NONBLOCK
  kShared,  // inherited and shared with the BBS: its blocking mode is left
            // alone, so every transfer is preceded by a poll
};

// Reads what is there now, answering as Wire::receive does: the bytes read,
// 0 when nothing is there yet, -1 when the line is gone.
ssize_t fd_read_now(int fd, FdKind kind, uint8_t* data, size_t size);
// Writes everything, waiting in short slices while the other side is full.
// False when the descriptor fails, the line is hung up, or the other side
// took nothing for the send stall limit.
bool fd_write_all(int fd, FdKind kind, const uint8_t* data, size_t size);

// A caller who stays connected but never reads would hold the door for ever:
// a send that makes no progress for this long finds the line dead.
constexpr int kSendStallLimitMs = 60 * 1000;
// Tests shorten the limit; 0 puts kSendStallLimitMs back.
void set_send_stall_limit_ms(int ms);
// True when the descriptor reports a hang-up or error without blocking.
bool fd_hung_up(int fd);
// Small writes leave at once (TCP_NODELAY): the door sends a key's echo by
// itself, and a screen that goes out in more than one write would otherwise
// wait for the caller's delayed acknowledgement at every write after the
// first. A socket that is not TCP refuses the option, and needs none.
void fd_send_at_once(int fd);
// What the kernel holds of ours and has not yet put on the line stays below
// kUnsentLowMark (TCP_NOTSENT_LOWAT): the door is held back in its write
// instead, where it can still see the caller's stop key, and the kernel's
// buffer grown for a slow link never fills with a display the caller
// stopped. A socket that is not TCP refuses the option, and needs none.
constexpr int kUnsentLowMark = 16384;
void fd_keep_unsent_small(int fd);
