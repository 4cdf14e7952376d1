/*
 * Builds the emulated PC's devices on first use and tears them down for a later rebuild. A port
 * access or COM query goes through pc_machine_start, which runs build under machine_mutex; build
 * claims the interrupt controller's ports, then turns each COM port's wire setting into a UART or
 * a recorded problem. com_uart and com_problem read those results under the same lock. A reset
 * clears started, so the next access reads the settings afresh.
 */
#include "platform/pc/pc_machine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"
#include "platform/pc/pic.h"
#include "platform/pc/uart.h"
#include "platform/wire/wire_setting.h"

namespace {

// Where a COM port's UART sits.
struct ComPlace {
  uint16_t base = 0;
  int irq = 0;
};

constexpr ComPlace kStandardPlaces[4] = {{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}};
constexpr uint16_t kUartRegisters = 8;

struct Machine {
  // The controller and the vector table are made first so that they outlive
  // the UARTs, whose threads use them until the UARTs are gone.
  Machine() {
    pic();
    dos_get_vector(0);
  }
  std::array<std::unique_ptr<Uart16550>, 4> uarts;
  std::array<std::string, 4> problems;
  // Stays true across a reset, which releases only the UARTs' claims; claiming the controller's
  // ports a second time would fail as an overlap.
  bool pic_claimed = false;
};

std::recursive_mutex machine_mutex;
std::atomic<bool> started{false};

Machine& the_machine() {
  static Machine m;
  return m;
}

// Base and IRQ are overridden separately: COM3 with only a base set keeps IRQ 4.
ComPlace place_for(int index, const WireSetting& s) {
  ComPlace p = kStandardPlaces[index];
  if (s.base) p.base = *s.base;
  if (s.irq) p.irq = *s.irq;
  return p;
}

void build() {
  Machine& machine = the_machine();
  if (!machine.pic_claimed) machine.pic_claimed = io_claim(Pic8259::kBase, 2, &pic());
  for (int i = 0; i < 4; ++i) {
    std::string error;
    WireSetting setting;
    if (!parse_wire_setting(i, wire_setting_text(i), &setting, &error)) {
      machine.problems[i] = "COM" + std::to_string(i + 1) + ": " + error;
      continue;
    }
    if (setting.kind == WireSetting::Kind::kNone) continue;
    ComPlace place = place_for(i, setting);
    // The opener holds its own copy of the setting, because it runs at the first register access,
    // after this loop's variable is gone.
    auto uart = std::make_unique<Uart16550>(
        place.irq, [setting](std::string* why) { return open_wire(setting, why); });
    if (!io_claim(place.base, kUartRegisters, uart.get())) {
      machine.problems[i] = "COM" + std::to_string(i + 1) + ": its I/O addresses are taken";
      continue;
    }
    machine.uarts[i] = std::move(uart);
  }
}

}  // namespace

void pc_machine_start() {
  if (started.load(std::memory_order_acquire)) return;
  std::lock_guard<std::recursive_mutex> lock(machine_mutex);
  if (started.load()) return;
  // Marked first: building claims ports, and nothing in it may come back here.
  started.store(true, std::memory_order_release);
  build();
}

void pc_machine_reset() {
  std::lock_guard<std::recursive_mutex> lock(machine_mutex);
  Machine& machine = the_machine();
  for (auto& uart : machine.uarts) {
    if (!uart) continue;
    // The claim goes first, so that no new port lookup finds a UART being destroyed.
    io_release(uart.get());
    uart.reset();
  }
  machine.problems = {};
  pic().reset();
  reset_interrupt_vectors();
  started.store(false);
}

Uart16550* com_uart(int index) {
  if (index < 0 || index > 3) return nullptr;
  pc_machine_start();
  // started is already set while build runs, so this lock is what waits for another thread's build
  // to finish.
  std::lock_guard<std::recursive_mutex> lock(machine_mutex);
  return the_machine().uarts[index].get();
}

std::string com_problem(int index) {
  if (index < 0 || index > 3) return "no such port";
  pc_machine_start();
  std::lock_guard<std::recursive_mutex> lock(machine_mutex);
  Machine& machine = the_machine();
  if (!machine.problems[index].empty()) return machine.problems[index];
  // Also empty while the wire is unopened, since only a register access tries it.
  if (machine.uarts[index]) return machine.uarts[index]->wire_error();
  return "COM" + std::to_string(index + 1) + ": not wired";
}
