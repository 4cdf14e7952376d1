#include "platform/console/watch_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/bios/bios_keyboard.h"
#include "platform/console/shell.h"
#include "platform/console/terminal_console.h"
#include "platform/screen/screen_writer.h"
#include "platform/screen/text_screen.h"
#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"

namespace {

// Ctrl-]: leaves the door alone and this terminal to its user.
constexpr uint8_t kDetachKey = 0x1D;

const char* const kKeyboardNote = "You have the door's keyboard.  Ctrl-] detaches.";
const char* const kWatchOnlyNote =
    "Watching only: another watcher has the keyboard.  Ctrl-] detaches.";

// How long a refused key's note stays over the screen, from the last such key.
constexpr auto kNoteShown = std::chrono::seconds(2);

enum class Ending { kNone, kDetached, kDoorEnded, kProtocol };

bool send_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The door must be this user's own: a socket someone else serves could
// send us a shell to run.
bool door_is_ours(int fd) {
  uid_t uid = 0;
  return unix_socket_peer(fd, &uid) && uid == geteuid();
}

class Watcher {
 public:
  explicit Watcher(int fd) : fd_(fd) {}

  Ending run() {
    if (!send_all(fd_, watch_hello())) return Ending::kDoorEnded;
    while (ending_ == Ending::kNone) {
      pollfd fds[2] = {{console_.input_fd(), POLLIN, 0}, {fd_, POLLIN, 0}};
      if (poll(fds, 2, note_wait_ms()) < 0) {
        if (errno != EINTR) break;
        // A resized terminal: curses has a key for that waiting, not the descriptor.
        read_keys();
        continue;
      }
      if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_door();
      if (ending_ == Ending::kNone && (fds[0].revents & POLLIN) != 0) read_keys();
      if (noting_ && note_wait_ms() == 0) {
        noting_ = false;
        console_.note_over_screen(false);
      }
    }
    console_.finish(screen_);
    return ending_;
  }

 private:
  // The door has hung up on us, though the last screen it sent may still
  // wait to be read.
  CutOff door_gone_cut_off() const {
    const int fd = fd_;
    return CutOff{fd, POLLRDHUP, [fd] {
                    pollfd door{fd, POLLRDHUP, 0};
                    return poll(&door, 1, 0) > 0 &&
                           (door.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
                  }};
  }

  int note_wait_ms() const {
    if (!noting_) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        note_until_ - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
  }

  void read_door() {
    char bytes[8192];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      ending_ = Ending::kDoorEnded;
      return;
    }
    decoder_.feed(bytes, static_cast<size_t>(got));
    while (auto message = decoder_.next()) take(*message);
    if (decoder_.failed()) ending_ = Ending::kProtocol;
  }

  void take(const WatchMessage& message) {
    const std::string& p = message.payload;
    const auto byte = [&p](size_t i) { return static_cast<uint8_t>(p[i]); };
    switch (message.type) {
      case WatchType::kRole:
        has_keyboard_ = byte(0) == kRoleKeyboard;
        console_.set_note(has_keyboard_ ? kKeyboardNote : kWatchOnlyNote);
        console_.redraw();
        break;
      case WatchType::kRow:
        if (byte(0) >= kScreenRows) break;
        for (int column = 0; column < kScreenColumns; ++column) {
          const size_t at = 1 + 2 * static_cast<size_t>(column);
          writer_.put_cell(byte(0), column, Cell{byte(at), byte(at + 1)});
        }
        break;
      case WatchType::kCursor:
        writer_.set_cursor(byte(0), byte(1));
        writer_.set_cursor_shape(byte(2), byte(3));
        break;
      case WatchType::kBell: writer_.ring_bell(); break;
      case WatchType::kFrame: console_.present(screen_); break;
      case WatchType::kShell:
        // The terminal console hands this terminal to the shell and takes it
        // back. A door that ends meanwhile (a board's hang-up) takes the
        // shell with it, as its own terminal's shell would go.
        run_shell(p.substr(2), door_gone_cut_off());
        if (!send_all(fd_, watch_shell_ended())) ending_ = Ending::kDoorEnded;
        break;
      case WatchType::kKey:
      case WatchType::kShellEnded: break;
    }
  }

  void read_keys() {
    console_.pump_keys();
    BiosKey key{};
    while (bios_key_waiting(&key)) {
      bios_read_key();
      if (key.ascii == kDetachKey) {
        ending_ = Ending::kDetached;
        return;
      }
      if (!has_keyboard_) {
        // Refused, with a beep; a terminal with no row for the note shows it
        // over the status line for a moment.
        writer_.ring_bell();
        noting_ = true;
        note_until_ = std::chrono::steady_clock::now() + kNoteShown;
        console_.note_over_screen(true);
        continue;
      }
      if (!send_all(fd_, watch_key(key))) {
        ending_ = Ending::kDoorEnded;
        return;
      }
    }
  }

  int fd_;
  TerminalConsole console_;
  TextScreen screen_;
  ScreenWriter writer_{screen_};
  WatchDecoder decoder_;
  bool has_keyboard_ = false;
  bool noting_ = false;
  std::chrono::steady_clock::time_point note_until_{};
  Ending ending_ = Ending::kNone;
};

}  // namespace

int watch_door(const std::string& path) {
  if (path.empty()) {
    std::fputs("usage: ztdoor --watch PATH\n", stderr);
    return 1;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("ztdoor --watch: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  const int fd = unix_socket_connect(path);
  if (fd < 0) {
    std::fprintf(stderr, "ztdoor --watch: cannot attach to %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (!door_is_ours(fd)) {
    close(fd);
    std::fprintf(stderr, "ztdoor --watch: %s is served by another user\n", path.c_str());
    return 1;
  }
  Ending ending = Watcher(fd).run();
  close(fd);
  switch (ending) {
    case Ending::kDetached:
      std::printf("Detached from %s; the door goes on.\n", path.c_str());
      return 0;
    case Ending::kProtocol:
      std::fprintf(stderr, "ztdoor --watch: %s speaks another watch protocol\n", path.c_str());
      return 1;
    default: std::printf("The door on %s has ended.\n", path.c_str()); return 0;
  }
}
