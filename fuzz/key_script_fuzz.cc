// Any ZT_KEYS script, however a FIFO cuts it into pieces, gives the same keys
// as the whole script read at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/console/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  KeyScript whole;
  whole.feed(bytes);
  KeyScript pieces;
  const size_t step = (data[0] % 7) + 1;
  for (size_t at = 0; at < bytes.size(); at += step) pieces.feed(bytes.substr(at, step));
  if (whole.keys() != pieces.keys()) std::abort();
  if (whole.keys().size() > bytes.size()) std::abort();
  return 0;
}
