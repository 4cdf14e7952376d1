// Any ZTDOOR_COMn setting: a wire description or a reason, never a crash, and
// what is accepted keeps to the ranges the machine relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/wire/wire_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int com_index = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  WireSetting setting;
  std::string error;
  if (parse_wire_setting(com_index, text, &setting, &error)) {
    if (setting.irq && (*setting.irq < 2 || *setting.irq > 7)) std::abort();
    if ((setting.base || setting.irq) && com_index < 2) std::abort();
    if (setting.kind == WireSetting::Kind::kFd && setting.fd < 0) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
