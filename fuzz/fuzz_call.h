#pragma once

// What every door-side fuzz target starts from: a local call by ANN LEE
// (caller 7) in a scratch door directory that is the working directory, a
// stopped clock, a blank screen and the keys the input gives. When the keys
// run out, the next look at the keyboard ends the run the way the door ends
// a call, so no input can leave a target waiting.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/in_chat.h"
#include "comms/keys.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/console/key_script.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/process/program_exit.h"
#include "platform/screen/pc_screen.h"

namespace fuzz_call {

// A scratch directory in memory when the machine has one, made the working
// directory once for the whole fuzzing process.
inline const std::string& scratch_dir() {
  static const std::string dir = [] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zt-fuzz-XXXXXX";
    std::string made = mkdtemp(pattern.data()) != nullptr ? pattern : base;
    std::filesystem::current_path(made);
    dos_reset_drives();
    return made;
  }();
  return dir;
}

inline void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(scratch_dir() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

inline void remove_file(const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove(scratch_dir() + "/" + name, ignored);
}

// The keys still to come; the keyboard's type-ahead buffer holds only a few.
inline std::deque<BiosKey>& pending_keys() {
  static std::deque<BiosKey> keys;
  return keys;
}

inline void top_up_keys() {
  auto& pending = pending_keys();
  while (!pending.empty() && bios_push_key(pending.front())) pending.pop_front();
}

inline void out_of_keys() { end_program(0); }

// Starts a fresh local call whose local keyboard will give `keys` (a key
// script: characters, and names in braces such as {F10}).
inline void start_call(const std::string& keys) {
  scratch_dir();
  static ManualClock clock(DosDateTime{1994, 1, 1, 12, 0, 0});
  clock.set(DosDateTime{1994, 1, 1, 12, 0, 0});
  set_clock_source(&clock);
  door_call = DoorCall{};
  door_call.LocalMode = true;
  door_call.Crlf = "\r\n";
  door_call.BbsName = "Fuzz Board";
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_call.LastCheckTime = door_clock();
  WarnState = 0;
  LastActivity = door_call.StartTime;
  InChat = false;
  reset_pc_screen();
  bios_clear_keys();
  KeyScript script;
  script.feed(keys);
  pending_keys() = std::move(script.keys());
  bios_set_key_pump(top_up_keys);
  bios_set_key_idle(out_of_keys);
  bios_set_key_wait(out_of_keys);
}

inline void end_call() {
  bios_set_key_pump(nullptr);
  pending_keys().clear();
  bios_set_key_idle(nullptr);
  bios_set_key_wait(nullptr);
  bios_clear_keys();
}

}  // namespace fuzz_call
