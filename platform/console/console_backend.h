#pragma once

#include "platform/screen/text_screen.h"

// What stands in for the PC's monitor and keyboard: draws the text screen
// somewhere and feeds local keys into the BIOS keyboard.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows the screen as it is now.
  virtual void present(const TextScreen& screen) = 0;
  // A descriptor that becomes readable when keys may have arrived; -1 for none.
  virtual int input_fd() const = 0;
  // Moves keys that have arrived into the BIOS keyboard, without blocking.
  virtual void pump_keys() = 0;
  // True when the keys are a person's at a keyboard, false for keys that
  // must be taken at every ask (a test's script).
  virtual bool keys_typed_by_hand() const { return false; }
  // The program ends: the last screen, and the real terminal put back.
  virtual void finish(const TextScreen& screen) = 0;
};
