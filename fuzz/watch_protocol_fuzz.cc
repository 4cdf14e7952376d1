// Any bytes from the other end of a watch socket, in pieces of any size:
// whole messages of the sizes their types have, or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/watch/watch_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the pieces the bytes arrive in.
  const size_t piece = 1 + data[0] % 64;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const size_t total = size - 1;
  WatchDecoder decoder;
  size_t fed = 0;
  size_t taken = 0;
  while (fed < total) {
    const size_t n = total - fed < piece ? total - fed : piece;
    decoder.feed(bytes + fed, n);
    fed += n;
    while (auto message = decoder.next()) {
      taken += 1 + message->payload.size();
      switch (message->type) {
        case WatchType::kRow:
          if (message->payload.size() != 161) std::abort();
          break;
        case WatchType::kCursor:
          if (message->payload.size() != 4) std::abort();
          break;
        case WatchType::kKey:
          if (message->payload.size() != 2) std::abort();
          break;
        case WatchType::kShell:
          if (message->payload.size() < 2) std::abort();
          break;
        default: break;
      }
    }
  }
  // Nothing is delivered beyond what came.
  if (taken + (decoder.hello_seen() ? kWatchHelloSize : 0) > total) std::abort();
  return 0;
}
