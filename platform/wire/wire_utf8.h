#pragma once

#include <cstdint>
#include <memory>

#include "platform/wire/wire.h"

// A caller whose terminal speaks UTF-8, over any other wire: every byte the
// door sends that the local screen draws as a CP437 glyph (80h-FFh, and the
// control codes it does not act on) goes out as that glyph's character in
// UTF-8; what the caller types comes back as CP437. CR, LF, FF, BS, TAB, BEL,
// ESC and the bytes 00h and 20h-7Fh pass unchanged, so ANSI sequences do too.
// A typed character with no CP437 form among 80h-FFh is dropped: the glyphs
// of the control codes would arrive as control keys (an arrow as Ctrl-X).
class Utf8Wire : public Wire {
 public:
  explicit Utf8Wire(std::unique_ptr<Wire> inner) : inner_(std::move(inner)) {}

  int input_fd() const override { return inner_->input_fd(); }
  bool has_buffered_input() const override { return inner_->has_buffered_input(); }
  ssize_t receive(uint8_t* data, size_t size) override;
  bool send(const uint8_t* data, size_t size) override;
  void set_speed(uint32_t bits_per_second) override { inner_->set_speed(bits_per_second); }
  void set_modem_control(bool dtr, bool rts) override { inner_->set_modem_control(dtr, rts); }
  ModemLines modem_lines() override { return inner_->modem_lines(); }

 private:
  // Decodes one typed byte; -1 while a character is incomplete or dropped.
  int take_byte(uint8_t byte);

  std::unique_ptr<Wire> inner_;
  // A character split across two receives: its code point so far and how
  // many continuation bytes are still to come.
  char32_t partial_ = 0;
  int continuation_left_ = 0;
  char32_t minimum_ = 0;  // the smallest code point of its length (no overlong forms)
};
