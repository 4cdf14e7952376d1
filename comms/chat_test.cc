/*
 * Runs chat() in local mode with a scripted sysop and a manual clock. SetUp installs type_next_key
 * as the key pump; it moves the clock on a minute and pushes the next key from typing, so the
 * script drives both the screen and the credited time. The tests then read the screen rows and
 * door_call.
 */
#include "comms/chat.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/dos/clock.h"
#include "platform/screen/pc_screen.h"

namespace {

ManualClock chat_clock{DosDateTime{2026, 12, 22, 14, 7, 30}};

// The sysop typing: one key whenever the keyboard is empty, each a minute
// after the one before.
std::deque<BiosKey> typing;
// No real count reaches this value, so the first key is pushed at once.
uint64_t taken_at_last_push = ~uint64_t{0};
void type_next_key() {
  // An unchanged count means the last key is still waiting; pushing again would run the clock
  // ahead of the typing.
  if (typing.empty() || bios_keys_taken() == taken_at_last_push) return;
  taken_at_last_push = bios_keys_taken();
  chat_clock.advance(60);
  bios_push_key(typing.front());
  typing.pop_front();
}

BiosKey key(char c) { return BiosKey{0x10, static_cast<uint8_t>(c)}; }
const BiosKey kEnter{0x1C, 13};
const BiosKey kEscape{0x01, 27};
const BiosKey kBackspace{0x0E, 8};
const BiosKey kF10{0x44, 0};

std::string row(int n) {
  std::string text = pc_screen().row_text(n);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_pc_screen();
    bios_clear_keys();
    set_clock_source(&chat_clock);
    door_call = DoorCall{};
    door_call.LocalMode = true;
    door_call.Crlf = "\r\n";
    door_call.SysopName = "ANN SYSOP";
    door_call.MinutesAtStart = 2;
    door_call.StartTime = door_clock();
    door_call.PagingOn = true;
    door_call.ScreenLines = 0;
    bios_set_key_pump(type_next_key);
  }
  void TearDown() override {
    bios_set_key_pump(nullptr);
    typing.clear();
    taken_at_last_push = ~uint64_t{0};
    bios_clear_keys();
    set_clock_source(nullptr);
  }
};

TEST_F(ChatTest, BothSidesTypeAndTheMinutesAreGivenBack) {
  typing = {key('h'), key('i'), kBackspace, kBackspace, kBackspace, key('o'),
            key('k'), kF10,     kEnter,     key('Q'),   kEscape};
  chat();
  // Nine minutes of typing against two minutes left: the time never ran out.
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "Hi, This is ANN SYSOP");
  EXPECT_EQ(row(3), "");
  // Two backspaces remove "hi"; the third finds the column at 0 and is dropped.
  EXPECT_EQ(row(4), "ok");  // lower case kept; F10 did nothing
  EXPECT_EQ(row(5), "Q");
  EXPECT_FALSE(InChat);
  EXPECT_TRUE(door_call.PagingOn);
  // Eleven keys at 60 seconds each give 11 minutes back, and 2 + 11 - 11 leaves MinutesLeft at 2.
  EXPECT_EQ(door_call.TimeAdjust, 11);
  EXPECT_EQ(LastActivity, door_clock());
  EXPECT_EQ(door_call.MinutesLeft, 2);
}

TEST_F(ChatTest, F10AtTheKeyboardOpensTheChat) {
  typing = {kF10, key('x'), kEscape};
  int16_t got = 0;
  while (got == 0) got = get_key();
  // get_key runs the chat itself and hands back 13 for the F10 once Esc has ended it.
  EXPECT_EQ(got, 13);
  EXPECT_EQ(row(2), "Hi, This is ANN SYSOP");
  EXPECT_EQ(row(4), "x");
}

}  // namespace
