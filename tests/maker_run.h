#pragma once

#include <string>

#include "platform/console/screen_dump.h"
#include "tests/door_harness.h"

// One run of the built ztmaker in a directory, the way a sysop runs it there:
// a headless console whose key script (key_script.h syntax) is written whole
// before the start, so it must end the program (with "q" at the main menu).
// Its local screen comes back through the console's dump, as it was when the
// program ended.
struct MakerRun {
  int exit_code = -1;  // -1: it did not end in time and was killed
  std::string error_output;
  ScreenDump screen;
  // Row n (from 1) without trailing blanks; rows 1 to 25 joined by LF.
  std::string line(int n) const;
  std::string text() const;
};

struct MakerLimits {
  long long file_size = 0;  // the largest file it may write, in bytes; 0: no limit
};
MakerRun run_maker(const DoorDir& dir, const std::string& keys, MakerLimits limits = {});
