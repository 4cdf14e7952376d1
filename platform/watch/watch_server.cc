/*
 * Mirrors a text screen to processes connected over a Unix socket and takes keys from one of them,
 * the holder. Each pump() is one turn that does not wait: accept, read, pass keys to the BIOS
 * buffer, send what changed, then erase the watchers that are gone. Output is queued in a
 * watcher's own string and flush() writes what the socket takes. drop() only closes and marks, so
 * pointers to a watcher stay good until sweep(). run_shell() waits instead, serving the holder
 * alone.
 */
#include "platform/watch/watch_server.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/watch/socket_file_removal.h"
#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"

namespace {

// A few frames a second at most: enough to follow typing, and a busy screen
// costs a watcher a few kilobytes a second.
constexpr auto kFrameInterval = std::chrono::milliseconds(200);
// The kernel's buffer toward one watcher: a few whole frames. A watcher that
// lets it fill and still has not taken the last frame is stuck.
constexpr int kSendBuffer = 16 * 1024;
// Also sizes the poll array in pump(), which has one more entry for the listening socket.
constexpr size_t kMostWatchers = 8;
// Checked before a read, not during it, so one read may carry the queue past this.
constexpr size_t kMostPendingKeys = 64;

// True when a door answers on the socket file.
bool socket_is_live(const std::string& path) {
  // Connecting is the test: a file whose door has died refuses. A running door sees the probe
  // close without a hello and drops it.
  const int probe = unix_socket_connect(path);
  if (probe < 0) return false;
  close(probe);
  return true;
}

// Writes what the socket takes now; false when the watcher is gone.
bool flush(int fd, std::string& out) {
  while (!out.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that could
    // end the door.
    const ssize_t put = send(fd, out.data(), out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    // A full socket or an interruption is no failure; the rest stays in out for a later call.
    if (put < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    out.erase(0, static_cast<size_t>(put));
  }
  return true;
}

bool same_user(int fd) {
  uid_t uid = 0;
  return unix_socket_peer(fd, &uid) && uid == geteuid();
}

}  // namespace

// One connection. Until greeted it is sent nothing and does not count in watchers(); once gone its
// fd is closed and it only awaits sweep().
struct WatchServer::Watcher {
  int fd = -1;
  WatchDecoder decoder;
  std::string out;  // what the socket has not taken yet
  // The cells as last queued for this watcher; send_changes() compares the screen against them.
  std::array<Cell, kScreenRows * kScreenColumns> seen{};
  std::string cursor_seen;
  uint64_t bells_seen = 0;
  bool greeted = false;
  bool gone = false;
};

// Puts the node number in place of each %n: "door%n.sock" with node 3 gives "door3.sock". Any
// other % is copied as it is.
std::string watch_path_for_node(const std::string& setting, int node) {
  std::string path;
  for (size_t i = 0; i < setting.size(); ++i) {
    // At the last character compare() looks at one character only, so a trailing % does not match.
    if (setting.compare(i, 2, "%n") == 0) {
      path += std::to_string(node);
      ++i;
    } else {
      path += setting[i];
    }
  }
  return path;
}

std::unique_ptr<WatchServer> WatchServer::listen(const std::string& path, std::string* error) {
  sockaddr_un address{};
  if (!unix_socket_address(path, &address)) {
    *error = path + " is too long for a socket";
    return nullptr;
  }
  struct stat info {};
  // lstat does not follow links, so a symbolic link here counts as "not a socket" and is left
  // alone.
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) {
      *error = path + " exists and is not a socket";
      return nullptr;
    }
    if (socket_is_live(path)) {
      *error = path + " is in use by a running door";
      return nullptr;
    }
    // Left by a door that died without removing it.
    unlink(path.c_str());
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The file is made with the mode the umask leaves: only its owner may
  // connect, from the first moment on.
  const mode_t old_mask = umask(0177);
  // Mask 0177 takes 0777 down to 0600. The mask belongs to the whole process, so it is put back
  // right after the bind.
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  umask(old_mask);
  if (!bound || ::listen(fd, 4) != 0 || lstat(path.c_str(), &info) != 0) {
    *error = path + ": " + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  // The device and inode just read identify this very file, so a later file at the same path is
  // not removed in its place.
  arm_socket_file_removal(path, info.st_dev, info.st_ino);
  return std::unique_ptr<WatchServer>(new WatchServer(path, fd, info.st_dev, info.st_ino));
}

WatchServer::WatchServer(std::string path, int fd, dev_t device, ino_t inode)
    : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}

WatchServer::~WatchServer() {
  for (auto& watcher : watchers_) close(watcher->fd);
  close(fd_);
  // Disarmed before the removal, so the signal handlers from before are back in place.
  disarm_socket_file_removal();
  remove_socket_file(path_, device_, inode_);
}

size_t WatchServer::watchers() const {
  return static_cast<size_t>(
      std::count_if(watchers_.begin(), watchers_.end(), [](const auto& w) { return w->greeted; }));
}

// The listening socket comes first, then the watchers in order; pump() relies on entry i being
// watcher i - 1. Stops early when room runs out.
size_t WatchServer::poll_fds(pollfd* fds, size_t room) const {
  size_t count = 0;
  if (count < room) fds[count++] = {fd_, POLLIN, 0};
  for (const auto& watcher : watchers_) {
    if (count == room) break;
    // Even with no events asked for, poll reports a hang-up, so a holder with a full key queue is
    // still noticed when it leaves.
    short events = 0;
    // The holder's keys wait in the socket while the keyboard is full.
    if (watcher.get() != holder_ || keys_.size() < kMostPendingKeys) events |= POLLIN;
    if (!watcher->out.empty()) events |= POLLOUT;
    fds[count++] = {watcher->fd, events, 0};
  }
  return count;
}

int WatchServer::wait_ms(const TextScreen& screen, int max_ms) const {
  // With nobody greeted or nothing new to send, no frame is due and the caller may sleep its full
  // time.
  if (watchers() == 0 || screen.generation() == sent_generation_) return max_ms;
  const auto due_in = std::chrono::duration_cast<std::chrono::milliseconds>(
      last_frame_ + kFrameInterval - std::chrono::steady_clock::now());
  // The cast drops fractions, so one is added to avoid waking early: 12.7 ms left becomes 13. An
  // overdue frame gives 0.
  return std::clamp(static_cast<int>(due_in.count()) + 1, 0, max_ms);
}

void WatchServer::accept_watchers() {
  for (;;) {
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The listening socket is non-blocking, so this ends the loop once the queue is empty.
    if (fd < 0) return;
    if (!same_user(fd) || watchers_.size() >= kMostWatchers) {
      close(fd);
      continue;
    }
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    auto watcher = std::make_unique<Watcher>();
    watcher->fd = fd;
    // The vector holds pointers, so growing it does not move a Watcher and holder_ stays valid.
    watchers_.push_back(std::move(watcher));
  }
}

// Queues the hello, the role and a full first frame: 4 + 2 + 25 * 162 + 5 + 1 = 4062 bytes. Needs
// screen_, which pump() sets before any reading.
void WatchServer::greet(Watcher& watcher) {
  const TextScreen& screen = *screen_;
  watcher.greeted = true;
  // The first to be greeted while nobody holds the keyboard gets it.
  if (holder_ == nullptr) holder_ = &watcher;
  watcher.out += watch_hello();
  watcher.out += watch_role(holder_ == &watcher ? kRoleKeyboard : kRoleWatchOnly);
  for (int row = 0; row < kScreenRows; ++row) watcher.out += watch_row(screen, row);
  for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
    watcher.seen[static_cast<size_t>(i)] = screen.at(i / kScreenColumns, i % kScreenColumns);
  }
  watcher.cursor_seen = watch_cursor(screen);
  watcher.out += watcher.cursor_seen;
  watcher.out += watch_frame();
  watcher.bells_seen = screen.bells();
}

void WatchServer::send_changes(Watcher& watcher, const TextScreen& screen) {
  const size_t before = watcher.out.size();
  for (int row = 0; row < kScreenRows; ++row) {
    bool changed = false;
    for (int column = 0; column < kScreenColumns; ++column) {
      Cell& seen =
          watcher.seen[static_cast<size_t>(row) * kScreenColumns + static_cast<size_t>(column)];
      if (seen == screen.at(row, column)) continue;
      // The loop runs on after the first difference, so that seen matches the whole row that is
      // sent.
      seen = screen.at(row, column);
      changed = true;
    }
    if (changed) watcher.out += watch_row(screen, row);
  }
  const std::string cursor = watch_cursor(screen);
  if (cursor != watcher.cursor_seen) {
    watcher.cursor_seen = cursor;
    watcher.out += cursor;
  }
  // Several bells since the last frame are sent as one.
  if (screen.bells() != watcher.bells_seen) {
    watcher.bells_seen = screen.bells();
    watcher.out += watch_bell();
  }
  // The frame mark is left out when nothing was queued, so an unchanged screen costs no bytes.
  if (watcher.out.size() != before) watcher.out += watch_frame();
}

void WatchServer::read_from(Watcher& watcher) {
  char bytes[1024];
  const ssize_t got = recv(watcher.fd, bytes, sizeof bytes, MSG_DONTWAIT);
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    drop(watcher);
    return;
  }
  if (got < 0) return;
  watcher.decoder.feed(bytes, static_cast<size_t>(got));
  for (;;) {
    // The hello is consumed inside next(), so the greeting can only follow this call, yet it comes
    // before the first message is acted on.
    std::optional<WatchMessage> message = watcher.decoder.next();
    if (watcher.decoder.hello_seen() && !watcher.greeted) greet(watcher);
    if (!message) break;
    // Only the holder types; a watch-only watcher's keys go nowhere.
    if (&watcher != holder_) continue;
    if (message->type == WatchType::kKey) {
      keys_.push_back(
          {static_cast<uint8_t>(message->payload[0]), static_cast<uint8_t>(message->payload[1])});
    } else if (message->type == WatchType::kShellEnded) {
      shell_ended_ = true;
    }
  }
  // Checked last, so good messages ahead of the bad one have already taken effect.
  if (watcher.decoder.failed()) drop(watcher);
}

void WatchServer::drop(Watcher& watcher) {
  // May be called twice for one watcher; the second call must not close the fd again.
  if (watcher.gone) return;
  watcher.gone = true;
  close(watcher.fd);
  watcher.fd = -1;
  if (holder_ != &watcher) return;
  holder_ = nullptr;
  // Keys typed by the old holder must not be taken for the next one's.
  keys_.clear();
  // The watcher attached longest takes the keyboard.
  for (auto& next : watchers_) {
    if (next->gone || !next->greeted) continue;
    holder_ = next.get();
    next->out += watch_role(kRoleKeyboard);
    break;
  }
}

void WatchServer::sweep() {
  std::erase_if(watchers_, [](const auto& watcher) { return watcher->gone; });
}

// A key the BIOS buffer refuses stays at the front, which keeps the order, and is tried again on
// the next pump().
void WatchServer::feed_keyboard() {
  while (!keys_.empty() && bios_push_key(keys_.front(), KeySource::kWatcher)) keys_.pop_front();
}

void WatchServer::pump(const TextScreen& screen) {
  screen_ = &screen;
  std::array<pollfd, kMostWatchers + 1> fds{};
  const size_t count = poll_fds(fds.data(), fds.size());
  if (poll(fds.data(), count, 0) > 0) {
    if ((fds[0].revents & POLLIN) != 0) accept_watchers();
    // Watchers accepted just now were added at the end, so the indexes still match; their own
    // first read comes with the next pump().
    for (size_t i = 1; i < count; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_from(*watchers_[i - 1]);
    }
  }
  feed_keyboard();
  const auto now = std::chrono::steady_clock::now();
  // After a quiet spell the interval has long passed, so the first change goes out at once; only
  // steady changes are held to the frame rate.
  const bool due = screen.generation() != sent_generation_ && now - last_frame_ >= kFrameInterval;
  for (auto& watcher : watchers_) {
    if (watcher->gone || !watcher->greeted) continue;
    // Old output goes first, giving a slow watcher a last chance before the check below.
    if (!flush(watcher->fd, watcher->out)) {
      drop(*watcher);
      continue;
    }
    if (!due) continue;
    if (!watcher->out.empty()) {
      // Still holding the last frame when the next falls due: not keeping up.
      drop(*watcher);
      continue;
    }
    send_changes(*watcher, screen);
    if (!flush(watcher->fd, watcher->out)) drop(*watcher);
  }
  if (due) {
    sent_generation_ = screen.generation();
    last_frame_ = now;
  }
  sweep();
}

// Queues the last changes without waiting for the frame interval and makes one attempt to send
// them.
void WatchServer::finish(const TextScreen& screen) {
  screen_ = &screen;
  for (auto& watcher : watchers_) {
    if (watcher->gone || !watcher->greeted) continue;
    send_changes(*watcher, screen);
    flush(watcher->fd, watcher->out);
  }
}

bool WatchServer::run_shell(const std::string& program, const CutOff& cut_off) {
  // False tells the caller that the last key did not come from a watcher; true means the request
  // was dealt with, even if no shell ran.
  if (bios_last_key_source() != KeySource::kWatcher) return false;
  // The holder who pressed F5 may have gone since: then there is no shell.
  Watcher* holder = holder_;
  if (holder == nullptr) return true;
  holder->out += watch_shell(program);
  // Cleared so that an earlier end message cannot finish this wait.
  shell_ended_ = false;
  // Without a descriptor to watch for the cut-off, only the holder's entry is polled.
  const nfds_t count = cut_off.polled() ? 2 : 1;
  while (!holder->gone && !shell_ended_ && !cut_off.now()) {
    // Built anew each round, because POLLOUT is wanted only while output is left; otherwise poll
    // would return at once each time.
    pollfd fds[2] = {
        {holder->fd, static_cast<short>(POLLIN | (holder->out.empty() ? 0 : POLLOUT)), 0},
        {cut_off.fd, cut_off.events, 0}};
    if (poll(fds, count, -1) < 0 && errno != EINTR) break;
    if (!flush(holder->fd, holder->out)) {
      drop(*holder);
    } else if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      read_from(*holder);
    }
  }
  // Only now may a dropped holder be freed, since the loop above still reads its gone flag.
  sweep();
  return true;
}
