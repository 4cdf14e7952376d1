/*
 * Queues up to 15 typed keys between the code that pushes them and the program that looks at or
 * takes them, oldest first. Both ways of asking run the pump first, so keys that have just arrived
 * count.
 */
#include "platform/bios_keyboard.h"

#include <deque>
#include <mutex>

#include "platform/bios_keyboard_buffer.h"

namespace {

std::mutex buffer_mutex;
std::deque<BiosKey> buffer;
KeyPump pump = nullptr;
KeyWait wait = nullptr;

// The PC's type-ahead buffer holds 15 keys; more are dropped (the PC beeps).
constexpr size_t kBufferKeys = 15;

void run_pump() {
  if (pump != nullptr) pump();
}

}  // namespace

void bios_push_key(BiosKey key) {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  if (buffer.size() < kBufferKeys) buffer.push_back(key);
}

void bios_set_key_pump(KeyPump key_pump) { pump = key_pump; }
void bios_set_key_wait(KeyWait key_wait) { wait = key_wait; }

void bios_clear_keys() {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  buffer.clear();
}

bool bios_key_waiting(BiosKey* key) {
  run_pump();
  std::lock_guard<std::mutex> lock(buffer_mutex);
  if (buffer.empty()) return false;
  if (key != nullptr) *key = buffer.front();
  return true;
}

BiosKey bios_read_key() {
  for (;;) {
    // The pump runs before the lock is taken: it may call bios_push_key, which locks the same
    // non-recursive mutex.
    run_pump();
    {
      std::lock_guard<std::mutex> lock(buffer_mutex);
      if (!buffer.empty()) {
        BiosKey key = buffer.front();
        buffer.pop_front();
        return key;
      }
    }
    if (wait == nullptr) return BiosKey{0, 0};  // no keyboard at all
    // The lock ended with the block above, so keys can be pushed during the wait.
    wait();
  }
}
