#pragma once

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios_keyboard.h"
#include "platform/process/cut_off.h"
#include "platform/screen/text_screen.h"

// The local screen and keyboard served to watchers (`ztdoor --watch PATH`)
// on a Unix stream socket, for a door whose own console shows nothing (the
// board runs it on a pty or a daemon's socket). The protocol is in
// watch_protocol.h.
//
// Only the sysop: the socket is created mode 0600, and a peer of another
// user is hung up on at once. The first watcher holds the keyboard; its keys
// go into the BIOS keyboard as local keys; the others watch only, and the
// longest-attached of them takes the keyboard when the holder leaves. The
// program never waits on a watcher: frames are coalesced (the whole screen
// on attach, then only the rows that changed, at most a few a second), and a
// watcher that has not taken the last frame when the next one falls due is
// hung up on. The one wait is the holder's shell (run_shell).
class WatchServer {
 public:
  // Listens on path: a socket file that no door answers on any more is
  // replaced; a live one, or a file that is no socket, is left alone. Empty
  // with *error set (naming the path) when it cannot listen.
  static std::unique_ptr<WatchServer> listen(const std::string& path, std::string* error);
  // Hangs up on every watcher and removes the socket file. The file is also
  // removed when a signal ends the program without unwinding.
  ~WatchServer();
  WatchServer(const WatchServer&) = delete;
  WatchServer& operator=(const WatchServer&) = delete;

  // The descriptors an idle wait should wake on, appended to fds (room of
  // them at most); how many were appended.
  size_t poll_fds(pollfd* fds, size_t room) const;
  // max_ms, or less when a coalesced frame of screen falls due sooner.
  int wait_ms(const TextScreen& screen, int max_ms) const;
  // Without blocking: takes new watchers, reads what they sent (the holder's
  // keys into the BIOS keyboard), writes what they can take, and sends the
  // changed rows of screen when a frame is due.
  void pump(const TextScreen& screen);
  // The program ends: the last screen to each watcher, as far as it takes it now.
  void finish(const TextScreen& screen);
  // When the key the program took last was typed by the keyboard holder:
  // has the holder run program on its own terminal and waits until it says
  // the shell ended or goes away, or the cut-off comes; true. False when the
  // key was not a watcher's. A watcher ends its shell itself when the door
  // hangs up on it.
  bool run_shell(const std::string& program, const CutOff& cut_off = {});
  // Watchers that have said hello.
  size_t watchers() const;

 private:
  struct Watcher;
  WatchServer(std::string path, int fd, dev_t device, ino_t inode);
  void accept_watchers();
  void read_from(Watcher& watcher);
  void greet(Watcher& watcher);
  void send_changes(Watcher& watcher, const TextScreen& screen);
  void feed_keyboard();
  void drop(Watcher& watcher);
  void sweep();

  std::string path_;
  int fd_;
  dev_t device_;
  ino_t inode_;
  std::vector<std::unique_ptr<Watcher>> watchers_;
  Watcher* holder_ = nullptr;
  std::deque<BiosKey> keys_;            // the holder's keys the BIOS keyboard has no room for yet
  const TextScreen* screen_ = nullptr;  // the screen pump serves
  bool shell_ended_ = false;
  uint64_t sent_generation_ = ~uint64_t{0};
  std::chrono::steady_clock::time_point last_frame_{};
};

// ZT_WATCH's path for a node: every "%n" becomes the node number.
std::string watch_path_for_node(const std::string& setting, int node);
