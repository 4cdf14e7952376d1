#include "platform/bios/bios_keyboard.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/process/idle.h"

namespace {

std::mutex buffer_mutex;
struct TypedKey {
  BiosKey key;
  KeySource source;
};
std::deque<TypedKey> buffer;
// The buffer's size, kept with it under the lock: a look that finds it empty
// (one after every line of a long display) needs no lock.
std::atomic<size_t> buffered{0};
uint64_t taken = 0;
KeySource last_source = KeySource::kConsole;
KeyPump pump = nullptr;
KeyWait wait = nullptr;
KeyIdle idle = nullptr;
KeyGlance glance = nullptr;

// The PC's type-ahead buffer holds 15 keys; more are refused (the PC beeps).
constexpr size_t kBufferKeys = 15;

void run_pump() {
  if (pump != nullptr) pump();
}

bool front(BiosKey* key) {
  if (buffered.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard<std::mutex> lock(buffer_mutex);
  if (buffer.empty()) return false;
  if (key != nullptr) *key = buffer.front().key;
  return true;
}

}  // namespace

bool bios_push_key(BiosKey key, KeySource source) {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  if (buffer.size() >= kBufferKeys) return false;
  buffer.push_back({key, source});
  buffered.store(buffer.size(), std::memory_order_release);
  return true;
}

KeySource bios_last_key_source() {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  return last_source;
}

bool bios_key_buffer_full() {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  return buffer.size() >= kBufferKeys;
}

uint64_t bios_keys_taken() {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  return taken;
}

void bios_set_key_pump(KeyPump key_pump) { pump = key_pump; }
void bios_set_key_wait(KeyWait key_wait) { wait = key_wait; }
void bios_set_key_idle(KeyIdle key_idle) { idle = key_idle; }
void bios_set_key_glance(KeyGlance key_glance) { glance = key_glance; }

void bios_clear_keys() {
  std::lock_guard<std::mutex> lock(buffer_mutex);
  buffer.clear();
  buffered.store(0, std::memory_order_release);
}

bool bios_key_waiting(BiosKey* key) {
  run_pump();
  if (front(key)) return true;
  // A poll that finds nothing: the program waits for someone, so what it
  // has written must be on its way.
  idle_flush();
  if (idle == nullptr) return false;
  idle();
  run_pump();
  return front(key);
}

bool bios_key_glance(BiosKey* key) {
  run_pump();
  if (front(key)) return true;
  if (glance != nullptr) glance();
  return false;
}

BiosKey bios_read_key() {
  for (;;) {
    run_pump();
    {
      std::lock_guard<std::mutex> lock(buffer_mutex);
      if (!buffer.empty()) {
        const TypedKey typed = buffer.front();
        buffer.pop_front();
        buffered.store(buffer.size(), std::memory_order_release);
        ++taken;
        last_source = typed.source;
        return typed.key;
      }
    }
    idle_flush();
    if (wait == nullptr) return BiosKey{0, 0};  // no keyboard at all
    wait();
  }
}

int16_t key_code(BiosKey key) {
  return key.ascii != 0 ? key.ascii : static_cast<int16_t>(0x100 + key.scan);
}
