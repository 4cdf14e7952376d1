// The door's screens over data files that may be damaged in any way: the
// menu, a selection's question and response files and the caller file, with
// any keys the caller types. Every screen either works or ends in one of the
// run-time errors the fatal-error handler explains; none may crash, read out
// of bounds or wait for ever.
//
// Input: five parts split at "|ZT|": ZTMENU.DAT, FUZZ.QUE, FUZZ.RES,
// ZTUSERS.DAT and the caller's keys (a key script). Menu records of 54 bytes
// that hold "FUZZ" in their name field use the fuzzed question and response
// files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "door/door_state.h"
#include "door/main_menu.h"
#include "fuzz/fuzz_call.h"
#include "platform/process/program_exit.h"
#include "platform/process/run_error.h"

namespace {

std::vector<std::string> split_parts(const std::string& bytes, size_t count) {
  static const std::string kMark = "|ZT|";
  std::vector<std::string> parts;
  size_t at = 0;
  while (parts.size() + 1 < count) {
    size_t next = bytes.find(kMark, at);
    if (next == std::string::npos) break;
    parts.push_back(bytes.substr(at, next - at));
    at = next + kMark.size();
  }
  parts.push_back(bytes.substr(at));
  parts.resize(count);
  return parts;
}

bool known_error(int number) {
  switch (number) {
    case kErrOverflow:
    case kErrOutOfMemory:
    case kErrInputPastEnd:
    case kErrBadFileName:
    case kErrFileNotFound: return true;
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A screen that pages through a huge file is slow, not wrong.
  if (size > 64 * 1024) return 0;
  const auto parts = split_parts(std::string(reinterpret_cast<const char*>(data), size), 5);
  fuzz_call::start_call(parts[4]);
  fuzz_call::write_file("ZTMENU.DAT", parts[0]);
  fuzz_call::write_file("FUZZ.QUE", parts[1]);
  fuzz_call::write_file("FUZZ.RES", parts[2]);
  fuzz_call::write_file("ZTUSERS.DAT", parts[3]);
  CallerName = "ANN LEE";
  SysopCaller = false;
  UserNumber = 7;
  try {
    for (;;) RunMainMenu();
  } catch (const ProgramExit&) {
    // the caller left, or the keys ran out
  } catch (const RunError& error) {
    if (!known_error(error.number())) std::abort();
  }
  fuzz_call::end_call();
  return 0;
}
