#include "platform/pc/io_ports.h"

#include <time.h>

#include <mutex>
#include <vector>

#include "platform/pc/pc_machine.h"

namespace {

struct Claim {
  uint16_t first;
  uint16_t count;
  IoDevice* device;
};

std::mutex claims_mutex;
std::vector<Claim> claims;

// Finds the device under an address; the claim list is short (a PIC and four
// UARTs), so a scan is cheaper than any map.
IoDevice* device_at(uint16_t port, uint16_t* offset, uint16_t* after = nullptr) {
  std::lock_guard<std::mutex> lock(claims_mutex);
  for (const Claim& c : claims) {
    if (port >= c.first && port - c.first < c.count) {
      *offset = static_cast<uint16_t>(port - c.first);
      // How many of the device's addresses follow this one.
      if (after != nullptr) *after = static_cast<uint16_t>(c.count - *offset - 1);
      return c.device;
    }
  }
  return nullptr;
}

}  // namespace

uint8_t inb(uint16_t port) {
  pc_machine_start();
  uint16_t offset = 0;
  IoDevice* device = device_at(port, &offset);
  return device != nullptr ? device->io_read(offset) : 0xFF;
}

uint16_t inw(uint16_t port) {
  pc_machine_start();
  uint16_t offset = 0;
  uint16_t after = 0;
  IoDevice* device = device_at(port, &offset, &after);
  if (device != nullptr && after > 0) return device->io_read_word(offset);
  // Two devices' addresses, or none: the bus reads each byte on its own.
  return static_cast<uint16_t>(inb(port) | inb(static_cast<uint16_t>(port + 1)) << 8);
}

void outb(uint16_t port, uint8_t value) {
  pc_machine_start();
  uint16_t offset = 0;
  IoDevice* device = device_at(port, &offset);
  if (device != nullptr) device->io_write(offset, value);
}

void outsb(uint16_t port, const uint8_t* data, size_t count) {
  pc_machine_start();
  uint16_t offset = 0;
  IoDevice* device = device_at(port, &offset);
  if (device != nullptr) device->io_write_block(offset, data, count);
}

bool io_claim(uint16_t first, uint16_t count, IoDevice* device) {
  std::lock_guard<std::mutex> lock(claims_mutex);
  if (count == 0 || first + count > 0x10000) return false;
  for (const Claim& c : claims) {
    if (first < c.first + c.count && c.first < first + count) return false;
  }
  claims.push_back(Claim{first, count, device});
  return true;
}

void io_release(IoDevice* device) {
  std::lock_guard<std::mutex> lock(claims_mutex);
  std::erase_if(claims, [device](const Claim& c) { return c.device == device; });
}

void io_wait() {
  timespec pause{0, 1000 * 1000};
  nanosleep(&pause, nullptr);
}
