#pragma once

#include <functional>
#include <string>

#include "tests/door_harness.h"

// A prompt drops the keys typed ahead of it and then listens
// without a word on the line. The local screen tells when it listens: the
// console writes it out (a new file each time) when the door waits for a key
// after a change, so a dump newer than the caller's last key that shows
// question k with its n-th prompt was written by the answer wait itself.
struct ScreenMark {
  unsigned long long inode = 0;
  long long modified_ns = 0;
  bool operator==(const ScreenMark&) const = default;
};

class QuizCaller {
 public:
  QuizCaller(DoorRun& door, const DoorDir& dir) : door_(door), dir_(dir) {}
  // Bytes as the caller types them, noting the screen the door had shown.
  void send(const std::string& bytes);
  // Reads the line up to the next answer prompt, waits until question k
  // listens with `prompts` prompts on its screen, then types `key` (nothing
  // when empty).
  void answer(int k, const std::string& key, int prompts = 1);
  // The same for any prompt, for callers without ANSI (whose line prompts end
  // in no colour to wait for): reads the line up to `line_text`, waits until
  // the screen shows `screen_text`, then types `key`.
  void reply(const std::string& line_text, const std::string& screen_text, const std::string& key);

 private:
  ScreenMark mark() const;
  // Waits for a dump newer than the last key that `shows`; false on time-out.
  bool wait_for_screen(const std::function<bool(const std::string&)>& shows);
  DoorRun& door_;
  const DoorDir& dir_;
  ScreenMark sent_at_;
};
