#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/pc/io_ports.h"

// The PC's 8259 interrupt controller at 20h/21h, with the BIOS's programming:
// lines 0 to 7 on vectors 08h to 0Fh. Port 21h is the mask register (bit set =
// line masked); a write of 20h to port 20h is the non-specific end of
// interrupt, which retires the line in service.
class Pic8259 : public IoDevice {
 public:
  static constexpr uint16_t kBase = 0x20;
  static constexpr uint8_t kVectorBase = 0x08;
  // The BIOS leaves the timer, keyboard, cascade and floppy lines open.
  static constexpr uint8_t kBiosMask = 0xB8;

  uint8_t io_read(uint16_t offset) override;
  void io_write(uint16_t offset, uint8_t value) override;

  // Offered by a device whose interrupt line is high, from its host thread.
  // Runs the line's vector handler when the mask lets it through and nothing
  // of equal or higher priority is in service. False when it did not run.
  bool deliver(int line);

  // Called after every change that may let a blocked line through (mask
  // written, end of interrupt), so devices with a high line offer it again.
  void add_listener(const void* owner, std::function<void()> listener);
  void remove_listener(const void* owner);

  uint8_t mask() const;
  uint8_t in_service() const;
  void reset();

 private:
  void notify();

  mutable std::mutex mutex_;
  uint8_t mask_ = kBiosMask;
  uint8_t in_service_ = 0;
  std::mutex listeners_mutex_;
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
};

// The machine's one controller.
Pic8259& pic();
