// LINE INPUT over any bytes: every line comes back without its line end, and
// reading stops cleanly at the end of the file or a Ctrl-Z.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text_file.h"
#include "fuzz/fuzz_call.h"
#include "platform/process/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz_call::scratch_dir();
  fuzz_call::write_file("LINES.TXT", bytes);
  TextFile file("LINES.TXT");
  size_t taken = 0;
  while (!file.at_end()) {
    const std::string line = file.read_line();
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    taken += line.size();
    if (taken > size) std::abort();
  }
  try {
    file.read_line();
    std::abort();  // past the end must be the run-time error
  } catch (const RunError& error) {
    if (error.number() != kErrInputPastEnd) std::abort();
  }
  return 0;
}
