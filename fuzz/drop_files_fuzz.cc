// Whatever a board writes into its drop file, the readers fill the call or
// stop with a run-time error the fatal-error handler knows; nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "comms/drop_files.h"
#include "fuzz/fuzz_call.h"
#include "platform/process/run_error.h"

namespace {

struct Board {
  const char* type;
  const char* file;
  int16_t (*read)();
};

// clang-format off
const Board kBoards[] = {
    {"GAP", "DOOR.SYS", read_door_sys},     {"PCB", "DOOR.SYS", read_door_sys},
    {"SF", "SFDOORS.DAT", read_sfdoors_dat}, {"WWIV", "CHAIN.TXT", read_chain_txt},
    {"RBBS", "DORINFO1.DEF", read_dorinfo},  {"RBBS", "DORINFO7.DEF", read_dorinfo},
    {"DOOR32", "DOOR32.SYS", read_door32_sys},
};
// clang-format on

void clear_drop_files() {
  for (const Board& board : kBoards) fuzz_call::remove_file(board.file);
  fuzz_call::remove_file("DUMMYLOK.DAT");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Board& board = kBoards[input.ConsumeIntegralInRange<size_t>(0, std::size(kBoards) - 1)];
  const bool dummy_lock = input.ConsumeBool();
  fuzz_call::start_call("");
  clear_drop_files();
  fuzz_call::write_file(board.file, input.ConsumeRemainingBytesAsString());
  if (dummy_lock) fuzz_call::write_file("DUMMYLOK.DAT", "");
  door_call.BbsType = board.type;
  door_call.DropDir = ".";
  door_call.BbsDir = ".";
  try {
    if (board.read() != 0) std::abort();  // the file is there: it must be read
  } catch (const RunError& error) {
    if (error.number() != kErrInputPastEnd && error.number() != kErrOverflow) std::abort();
  }
  fuzz_call::end_call();
  return 0;
}
