#include "comms/keys.h"

#include "comms/comms_test_support.h"
#include "comms/output.h"

namespace {

using Keys = LocalCall;

TEST_F(Keys, LocalKeyTable) {
  struct Case {
    const char* script;
    bool keep_case;
    int16_t code;
    // clang-format off
  } cases[] = {
      {"q", false, 'Q'},        {"q", true, 'q'},         {"{F1}", false, 0},
      {"{F2}", false, 0},       {"{Alt-X}", false, 0},    {"{Esc}", false, 27},
      {"{Ctrl-F10}", false, 0x167}, {"{Enter}", false, 13}, {"\xfe", false, 0xFE},
      {"{PgUp}", false, 0},     {"", false, 0},           {"\xff", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    door_call.KeepCase = c.keep_case;
    type(c.script);
    EXPECT_EQ(get_key(), c.code) << c.script;
    EXPECT_FALSE(bios_key_waiting()) << c.script;  // the key is gone either way
  }
}

TEST_F(Keys, InChatLettersKeepTheirCaseAndF10IsIgnored) {
  InChat = true;
  struct Case {
    const char* script;
    int16_t code;
  } cases[] = {{"q", 'q'}, {"Q", 'Q'}, {"{Esc}", 27}};
  for (const Case& c : cases) {
    type(c.script);
    EXPECT_EQ(get_key(), c.code) << c.script;
    EXPECT_FALSE(bios_key_waiting()) << c.script;
  }
  type("{F10}{Esc}");
  EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(get_key(), 27);  // no second chat ran to take the Esc behind it
  EXPECT_TRUE(InChat);
}

TEST_F(Keys, ArrowsAdjustTheTime) {
  door_call.MinutesAtStart = 10;
  type("{Up}{Up}{Up}");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(door_call.TimeAdjust, 15);
  get_key();  // the next time check shows it
  EXPECT_EQ(door_call.MinutesLeft, 25);
  type("{Down}{Down}{Down}{Down}{Down}");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(door_call.TimeAdjust, -10);
  EXPECT_EQ(exit_code_of([] { get_key(); }), 0);  // the next time check ends the call
}

TEST_F(Keys, F8ReturnsTheCallerToTheBbs) {
  type("{F8}");
  const int32_t before = door_clock();
  EXPECT_EQ(exit_code_of([] { get_key(); }), 0);
  EXPECT_EQ(door_clock() - before, 3);  // two seconds, then leave_door's one
  std::string screen;
  for (int line = 1; line <= 23; ++line) screen += row(line) + "\n";
  EXPECT_NE(screen.find("Returning You To The BBS"), std::string::npos);
  EXPECT_NE(screen.find("This Door Is Another Fine Production Of Morvane."), std::string::npos);
  EXPECT_NE(screen.find("Returning You To Test Board."), std::string::npos);
  EXPECT_EQ(get_cursor(), 0);
}

TEST_F(Keys, InputLineLimitsAndEdits) {
  struct Case {
    const char* script;
    size_t width;
    const char* text;
  } cases[] = {
      {"abc\n", 2, "AB"},
      {"\b\bab\n", 2, "AB"},
      {"{Esc}a{F1}b\n", 5, "AB"},
      {"ab\bc\n", 5, "AC"},
      {"ab\x7f"
       "c\n",
       5, "AC"},  // DEL, as terminals send Backspace
      {"\x7f"
       "a\n",
       2, "A"},
      {"  a b  \n", 8, "  A B"},
      {"\n", 3, ""},
      {"a{Home}b\n", 5, "AB"},
  };
  for (const Case& c : cases) {
    type(c.script);
    std::string buffer(c.width, ' ');
    input_line(buffer);
    EXPECT_EQ(buffer, c.text) << c.script;
  }
  door_call.KeepCase = true;
  type("MixEd\n");
  std::string buffer(8, ' ');
  input_line(buffer);
  EXPECT_EQ(buffer, "MixEd");
}

TEST_F(Keys, InputLineEchoesOnTheLocalScreen) {
  put_text("Name? ");
  type("joe\b\bim\n");
  std::string buffer(10, ' ');
  input_line(buffer);
  EXPECT_EQ(buffer, "JIM");
  EXPECT_EQ(row(1).substr(0, 10), "Name? JIM ");
  EXPECT_EQ(get_cursor(), 1 << 8);
}

TEST_F(Keys, PressAnyKeyAcceptsAndIgnores) {
  struct Case {
    const char* script;
    bool accepted;
    // clang-format off
  } cases[] = {
      {"x", true},   {"{Ctrl-K}", true}, {"{Ctrl-X}", true}, {"\n", true},
      {"{Esc}", false}, {"{Up}", false}, {"{F1}", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    bios_clear_keys();
    type(c.script);
    type("{Ctrl-X}");  // ends the wait when the key before it is ignored
    put_text("\r");
    press_any_key();
    EXPECT_EQ(bios_key_waiting(), c.accepted) << c.script;
    EXPECT_EQ(row(1), std::string(80, ' ')) << c.script;  // the prompt is gone
  }
}

TEST_F(Keys, IdleLimitIs240Seconds) {
  // Each empty keyboard poll is one second of the caller's silence.
  bool typed = false;
  on_idle([this, &typed] {
    if (seconds_since_start() == 240 && !typed) {
      typed = true;
      type("ok\n");
    } else {
      clock_.advance(1);
    }
  });
  std::string buffer(5, ' ');
  input_line(buffer);
  EXPECT_EQ(buffer, "OK");

  const int32_t waiting_from = door_clock();
  on_idle([this] { clock_.advance(1); });
  std::string more(5, ' ');
  EXPECT_EQ(exit_code_of([&] { input_line(more); }), 0);
  // The new line after the message only glances at the keyboard for the
  // sysop: not an empty poll, so no second of silence.
  EXPECT_EQ(door_clock() - waiting_from, 241 + 3);
  std::string screen;
  for (int line = 1; line <= 23; ++line) screen += row(line) + "\n";
  EXPECT_NE(screen.find("No Response In 4 Minutes!"), std::string::npos);
}

}  // namespace
