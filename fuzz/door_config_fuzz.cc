// Any configuration file the sysop may write: its first three lines, the port
// overrides after them, or one of the door's defined endings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "comms/door_config.h"
#include "door/door_state.h"
#include "door/run_door.h"
#include "fuzz/fuzz_call.h"
#include "platform/process/program_exit.h"
#include "platform/process/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_call::start_call("");
  fuzz_call::write_file("ZTDOOR.CFG", std::string(reinterpret_cast<const char*>(data), size));
  try {
    read_door_config("ZTDOOR.CFG");
    ReadPortOverrides();
  } catch (const RunError& error) {
    if (error.number() != kErrInputPastEnd && error.number() != kErrOverflow) std::abort();
  } catch (const ProgramExit& exit) {
    if (exit.code != 0) std::abort();
  }
  close_door_config();
  fuzz_call::end_call();
  return 0;
}
