#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bios/bios_keyboard.h"
#include "platform/screen/text_screen.h"

// The bytes between a door serving its local screen (watch_server.h) and a
// watcher (watch_client.h) on a Unix stream socket.
//
// Each side opens with the hello: "ZTW" and the version byte. A side that
// meets another version, or a message it does not know, hangs up. After the
// hello every message is a type byte and a fixed payload, except the shell's:
//
//  door to watcher
//   'K' role                   'K': this watcher has the keyboard; 'W': it watches only
//   'R' row 80x(char, attr)    one row (0 to 24) of the screen, CP437 and PC attributes
//   'C' row column start end   the cursor (column 0 to 80) and its scan lines
//   'B'                        a bell was rung
//   'F'                        the rows and cursor sent so far are one whole frame: show it
//   'S' length(2, LE) program  the sysop's shell: run it on the watcher's terminal and
//                              answer 'e' when it ends; the door waits until then
//  watcher to door
//   'k' scan char              a key, as the BIOS keyboard gives it
//   'e'                        the shell has ended
constexpr uint8_t kWatchVersion = 1;
constexpr size_t kWatchHelloSize = 4;
std::string watch_hello();

enum class WatchType : uint8_t {
  kRole = 'K',
  kRow = 'R',
  kCursor = 'C',
  kBell = 'B',
  kFrame = 'F',
  kShell = 'S',
  kKey = 'k',
  kShellEnded = 'e',
};
constexpr uint8_t kRoleKeyboard = 'K';
constexpr uint8_t kRoleWatchOnly = 'W';

std::string watch_role(uint8_t role);
std::string watch_row(const TextScreen& screen, int row);
std::string watch_cursor(const TextScreen& screen);
std::string watch_bell();
std::string watch_frame();
std::string watch_shell(const std::string& program);
std::string watch_key(BiosKey key);
std::string watch_shell_ended();

struct WatchMessage {
  WatchType type;
  std::string payload;  // the bytes after the type
};

// Takes the bytes as they arrive, in pieces of any size, and gives back whole
// messages; the peer's hello is checked first.
class WatchDecoder {
 public:
  void feed(const char* bytes, size_t size) { pending_.append(bytes, size); }
  // The next whole message, or nothing until more bytes come. After a wrong
  // hello or an unknown type, failed() is true and nothing more comes.
  std::optional<WatchMessage> next();
  bool hello_seen() const { return hello_seen_; }
  bool failed() const { return failed_; }

 private:
  std::string pending_;
  size_t used_ = 0;
  bool hello_seen_ = false;
  bool failed_ = false;
};
