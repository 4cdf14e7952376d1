#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "common/fixed_field.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/console/key_script.h"
#include "platform/screen/pc_screen.h"

// A fresh local console for a unit test of a tool's screens: a blank screen,
// an empty keyboard, and keys typed from a script of any length (key_script.h
// syntax) at the pace the program reads them. A program that waits for a key
// after the script is used up throws KeysRanOut, so a test never hangs.
struct KeysRanOut {};

class LocalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_pc_screen();
    bios_clear_keys();
    pending().clear();
    bios_set_key_pump(&LocalConsoleTest::pump);
    bios_set_key_wait(&LocalConsoleTest::ran_out);
  }
  void TearDown() override {
    bios_set_key_pump(nullptr);
    bios_set_key_wait(nullptr);
    bios_clear_keys();
    pending().clear();
  }

  static void type(const std::string& script) {
    KeyScript keys;
    keys.feed(script);
    for (const BiosKey& key : keys.keys()) pending().push_back(key);
  }
  static size_t keys_left() { return pending().size(); }

  // Row n (from 1), all 80 characters or without trailing blanks.
  static std::string row(int n) { return pc_screen().row_text(n - 1); }
  static std::string line(int n) { return trim_trailing_blanks(row(n)); }
  // Rows 1 to 25 without trailing blanks, each ended by "\n".
  static std::string screen() {
    std::string text;
    for (int n = 1; n <= 25; ++n) text += line(n) + "\n";
    return text;
  }
  static bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
  // The attribute of the cell at row, column (from 1).
  static int attr(int row, int column) { return pc_screen().at(row - 1, column - 1).attr; }
  // The 1-based row and column of the first cell showing text; {0, 0} when none.
  static std::pair<int, int> find(const std::string& text) {
    for (int n = 1; n <= 25; ++n) {
      const size_t at = row(n).find(text);
      if (at != std::string::npos) return {n, static_cast<int>(at) + 1};
    }
    return {0, 0};
  }
  static uint64_t bells() { return pc_screen().bells(); }

 private:
  static std::deque<BiosKey>& pending() {
    static std::deque<BiosKey> keys;
    return keys;
  }
  static void pump() {
    while (!pending().empty() && bios_push_key(pending().front())) pending().pop_front();
  }
  static void ran_out() {
    if (pending().empty()) throw KeysRanOut{};
  }
};
