// Any display file, with any keys pressed while it is shown: the file goes
// out with its pauses and markers and the display always comes to an end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "comms/show_file.h"
#include "fuzz/fuzz_call.h"
#include "platform/process/program_exit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string keys = input.ConsumeRandomLengthString(64);
  const int16_t screen_lines = input.ConsumeIntegralInRange<int16_t>(0, 30);
  const bool ansi = input.ConsumeBool();
  const bool ansi_variant = input.ConsumeBool();
  const std::string file = input.ConsumeRemainingBytesAsString();
  fuzz_call::start_call(keys);
  door_call.ScreenLines = screen_lines;
  door_call.Ansi = ansi;
  fuzz_call::write_file("NEWS", file);
  if (ansi_variant) {
    fuzz_call::write_file("NEWSG", file);
  } else {
    fuzz_call::remove_file("NEWSG");
  }
  try {
    show_file("NEWS");
  } catch (const ProgramExit&) {
    // ran out of keys at a pause
  }
  fuzz_call::end_call();
  return 0;
}
