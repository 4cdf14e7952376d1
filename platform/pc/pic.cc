#include "platform/pc/pic.h"

#include "platform/pc/interrupt_vectors.h"
#include "platform/process/idle.h"

namespace {

constexpr uint8_t kEndOfInterrupt = 0x20;

// Bits of lines with higher or equal priority than line (line 0 highest).
uint8_t priority_bits(int line) { return static_cast<uint8_t>((2u << line) - 1); }

}  // namespace

uint8_t Pic8259::io_read(uint16_t offset) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Port 20h reads the in-service register here; programs of ours never ask
  // for the request register.
  return offset == 1 ? mask_ : in_service_;
}

void Pic8259::io_write(uint16_t offset, uint8_t value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (offset == 1) {
      mask_ = value;
    } else if (value == kEndOfInterrupt) {
      // Retire the highest-priority line in service.
      for (int line = 0; line < 8; ++line) {
        if (in_service_ & (1u << line)) {
          in_service_ = static_cast<uint8_t>(in_service_ & ~(1u << line));
          break;
        }
      }
    } else {
      return;  // initialisation words: the BIOS's programming stays
    }
  }
  notify();
}

bool Pic8259::deliver(int line) {
  if (line < 0 || line > 7) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (mask_ & (1u << line)) return false;
    if (in_service_ & priority_bits(line)) return false;
    in_service_ = static_cast<uint8_t>(in_service_ | (1u << line));
  }
  run_interrupt(static_cast<uint8_t>(kVectorBase + line));
  // As a halted CPU resumes at an interrupt, a program waiting idle looks again.
  idle_wake();
  return true;
}

void Pic8259::add_listener(const void* owner, std::function<void()> listener) {
  std::lock_guard<std::mutex> lock(listeners_mutex_);
  listeners_.emplace_back(owner, std::move(listener));
}

void Pic8259::remove_listener(const void* owner) {
  std::lock_guard<std::mutex> lock(listeners_mutex_);
  std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

void Pic8259::notify() {
  std::lock_guard<std::mutex> lock(listeners_mutex_);
  for (auto& l : listeners_) l.second();
}

uint8_t Pic8259::mask() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mask_;
}

uint8_t Pic8259::in_service() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return in_service_;
}

void Pic8259::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  mask_ = kBiosMask;
  in_service_ = 0;
}

Pic8259& pic() {
  static Pic8259 controller;
  return controller;
}
