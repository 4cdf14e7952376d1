#pragma once

#include <string>

#include "platform/console/console_backend.h"
#include "platform/console/key_script.h"

// No display: the local keys come from the key script named by ZT_KEYS (a
// regular file, watched as it grows, or a FIFO), and the screen goes to the
// file named by ZT_SCREEN. Either may be unset.
class HeadlessConsole : public ConsoleBackend {
 public:
  HeadlessConsole();
  HeadlessConsole(const std::string& keys_path, const std::string& screen_path);
  ~HeadlessConsole() override;

  void present(const TextScreen& screen) override;
  int input_fd() const override { return watch_fd_ >= 0 ? watch_fd_ : keys_fd_; }
  void pump_keys() override;
  void finish(const TextScreen& screen) override;

 private:
  int keys_fd_ = -1;
  int watch_fd_ = -1;  // inotify on a regular key file; -1 for a FIFO
  std::string screen_path_;
  KeyScript script_;
};
