#pragma once

#include <cstddef>
#include <cstdint>

// The PC's I/O port space (IN and OUT instructions). Devices claim a range of
// addresses; an address no device answers reads FFh and ignores writes, as an
// empty ISA bus does.
class IoDevice {
 public:
  virtual ~IoDevice() = default;
  // offset is the address minus the start of the device's range.
  virtual uint8_t io_read(uint16_t offset) = 0;
  virtual void io_write(uint16_t offset, uint8_t value) = 0;
  // A string of writes to one address (REP OUTSB); a device that can take
  // them at once says so by overriding this.
  virtual void io_write_block(uint16_t offset, const uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) io_write(offset, data[i]);
  }
  // A 16-bit read (IN AX, DX) from an 8-bit card: the bus reads offset and
  // offset + 1, low byte first. A device that can read both at once says so
  // by overriding this.
  virtual uint16_t io_read_word(uint16_t offset) {
    const uint8_t low = io_read(offset);
    return static_cast<uint16_t>(low | io_read(static_cast<uint16_t>(offset + 1)) << 8);
  }
};

uint8_t inb(uint16_t port);
// IN AX, DX: port in the low byte, port + 1 in the high one.
uint16_t inw(uint16_t port);
void outb(uint16_t port, uint8_t value);
// REP OUTSB: count bytes written to one port, in order.
void outsb(uint16_t port, const uint8_t* data, size_t count);

// Claims count addresses from first for device; false when any of them is
// already taken. The device must outlive its claim.
bool io_claim(uint16_t first, uint16_t count, IoDevice* device);
void io_release(IoDevice* device);

// What a program's polling loop does between two looks at a device that is
// not ready: gives the host the processor for about a millisecond instead
// of spinning.
void io_wait();
