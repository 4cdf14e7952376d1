#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/in_chat.h"
#include "comms/keys.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/pc_keys.h"
#include "platform/console/key_script.h"
#include "platform/dos/clock.h"
#include "platform/process/program_exit.h"
#include "platform/screen/pc_screen.h"

// A fresh local call for each test: the door state zeroed, a blank screen, an
// empty keyboard and a stopped clock at 1 January 1994 that only moves when
// the test (or a wait) moves it.
class LocalCall : public ::testing::Test {
 protected:
  static constexpr DosDateTime kStart{1994, 1, 1, 12, 0, 0};

  void SetUp() override {
    door_call = DoorCall{};
    door_call.LocalMode = true;
    door_call.Crlf = "\r\n";
    door_call.BbsName = "Test Board";
    door_call.MinutesAtStart = 60;
    WarnState = 0;
    LastActivity = 0;
    InChat = false;
    set_clock_source(&clock_);
    door_call.StartTime = door_call.LastCheckTime = door_clock();
    reset_pc_screen();
    bios_clear_keys();
    idle_ = nullptr;
    bios_set_key_idle(&LocalCall::on_empty_poll);
    current_ = this;
  }
  void TearDown() override {
    bios_set_key_idle(nullptr);
    bios_clear_keys();
    set_clock_source(nullptr);
    current_ = nullptr;
  }

  // Runs on every keyboard poll that finds no key: a waiting loop's turn.
  void on_idle(std::function<void()> idle) { idle_ = std::move(idle); }
  static void on_empty_poll() {
    if (current_ != nullptr && current_->idle_) current_->idle_();
  }

  void type(const std::string& script) {
    KeyScript keys;
    keys.feed(script);
    for (const BiosKey& key : keys.keys()) ASSERT_TRUE(bios_push_key(key));
  }
  std::string row(int line) const { return pc_screen().row_text(line - 1); }
  int32_t seconds_since_start() const { return door_clock() - door_call.StartTime; }

  // Runs body, which must end the program; the exit code it ended with.
  static int exit_code_of(const std::function<void()>& body) {
    try {
      body();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }

  ManualClock clock_{kStart};

 private:
  std::function<void()> idle_;
  static inline LocalCall* current_ = nullptr;
};
