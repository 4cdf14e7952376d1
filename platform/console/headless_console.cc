#include "platform/console/headless_console.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/console/screen_dump.h"

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

HeadlessConsole::HeadlessConsole() : HeadlessConsole(env("ZT_KEYS"), env("ZT_SCREEN")) {}

HeadlessConsole::HeadlessConsole(const std::string& keys_path, const std::string& screen_path)
    : screen_path_(screen_path) {
  if (keys_path.empty()) return;
  struct stat info {};
  if (stat(keys_path.c_str(), &info) != 0) {
    std::fprintf(stderr, "ZT_KEYS: cannot open %s; no local keys\n", keys_path.c_str());
    return;
  }
  if (S_ISFIFO(info.st_mode)) {
    // Opened for writing too, so the FIFO never reads as ended while the test
    // has no writer on it, and poll does not report a hang-up forever.
    keys_fd_ = open(keys_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return;
  }
  keys_fd_ = open(keys_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (keys_fd_ < 0) return;
  watch_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_fd_ >= 0) inotify_add_watch(watch_fd_, keys_path.c_str(), IN_MODIFY | IN_CLOSE_WRITE);
}

HeadlessConsole::~HeadlessConsole() {
  if (watch_fd_ >= 0) close(watch_fd_);
  if (keys_fd_ >= 0) close(keys_fd_);
}

void HeadlessConsole::present(const TextScreen& screen) {
  if (!screen_path_.empty()) write_screen_dump_file(screen, screen_path_);
}

void HeadlessConsole::pump_keys() {
  if (watch_fd_ >= 0) {
    char events[4096];
    while (read(watch_fd_, events, sizeof events) > 0) {
    }
  }
  // Read only while the keys already read fit the type-ahead buffer: the
  // script is typed at the pace the program takes it, not dropped.
  while (keys_fd_ >= 0 && script_.keys().size() < 64) {
    char bytes[256];
    const ssize_t n = read(keys_fd_, bytes, sizeof bytes);
    if (n <= 0) break;
    script_.feed(std::string(bytes, static_cast<size_t>(n)));
  }
  auto& keys = script_.keys();
  while (!keys.empty() && bios_push_key(keys.front())) keys.pop_front();
}

void HeadlessConsole::finish(const TextScreen& screen) { present(screen); }
