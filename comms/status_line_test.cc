/*
 * Draws the status pages on the emulated screen and compares text, colours and cursor with the
 * expected rows. The fixture gives each test the same caller and a clock set by hand. The refresh
 * state in status_line.cc outlives a single test, so the clock tests move to later dates to be
 * sure that a minute has passed. The last test goes through get_key instead of calling draw_status
 * itself.
 */
#include "comms/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/dos/clock.h"
#include "platform/screen/pc_screen.h"

namespace {

// One character per cell holds the attribute, so a whole row compares with joined repeat() runs.
std::string attributes(int row) {
  std::string out;
  for (int column = 0; column < kScreenColumns; ++column) {
    out += static_cast<char>(pc_screen().at(row, column).attr);
  }
  return out;
}

// The text must not be longer than 80, or the unsigned count of blanks wraps around.
std::string to_80(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string repeat(uint8_t attr, int n) { return std::string(n, static_cast<char>(attr)); }

class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_pc_screen();
    set_clock_source(&clock_);
    door_call = DoorCall{};
    door_call.NodeNumber = 3;
    door_call.BaudRate = 2400;
    door_call.UserName = "JOHN DOE";
    door_call.LogOnTime = "14:05";
    door_call.LastCallDate = "12/20/26";
    door_call.TimesOn = 57;
    door_call.SecurityLevel = 110;
    door_call.City = "SPRINGFIELD, IL";
    door_call.HomePhone = "217-555-0101";
    door_call.WorkPhone = "217-555-0199";
    door_call.Password = "SECRET";
    door_call.ExpirationDate = "01/01/27";
    door_call.ScreenLines = 23;
  }
  // The clock is a member of the fixture, so the source must let go of it before the fixture is
  // destroyed.
  void TearDown() override { set_clock_source(nullptr); }

  ManualClock clock_{DosDateTime{2026, 12, 22, 14, 7, 30}};
};

TEST_F(StatusLineTest, CallerSummaryLayoutAndColours) {
  // Row 10, column 5: a place the drawing never uses, so a cursor left behind on the status lines
  // would show.
  set_cursor(0x0A05);
  draw_status(0);
  EXPECT_EQ(pc_screen().row_text(23),
            " 3 ( 2400) JOHN DOE" + std::string(24, ' ') + "   ZTDoor     Time: 14:07  In: 14:05 ");
  EXPECT_EQ(pc_screen().row_text(24),
            " Last On: 12/20/26  Calls:  57    Security: 110       PgDn=More Stats  End=Keys ");
  // The name box takes 12 cells from column 43: 43 + 12 + 25 = 80.
  EXPECT_EQ(attributes(23), repeat(0x4F, 43) + repeat(0x4E, 12) + repeat(0x4F, 25));
  EXPECT_EQ(attributes(24), repeat(0x4F, 80));
  EXPECT_EQ(get_cursor(), 0x0A05);
  EXPECT_TRUE(StatusClockOn);
  // The door window is not touched.
  EXPECT_EQ(pc_screen().row_text(22), std::string(80, ' '));
  EXPECT_EQ(attributes(22), repeat(0x07, 80));
}

// Covers the fields that are cut or replaced: node 123 keeps its last two digits, a count of 0
// becomes "?", 123456 calls keep four digits, and a name of 31 letters loses the last one.
TEST_F(StatusLineTest, CallerSummaryFields) {
  struct Case {
    int16_t node;
    bool local;
    int32_t rate;
    std::string name;
    int32_t times_on;
    std::string line24_start;
    std::string calls;
  };
  // clang-format off
  const Case cases[] = {
      {3, false, 2400, "JOHN DOE", 57, " 3 ( 2400) JOHN DOE   ", "  Calls:  57    Security"},
      {0, true, 2400, "JOHN DOE", 0, " 0 (Local) JOHN DOE   ", "  Calls: ?      Security"},
      {123, false, 14400, "JOHN DOE", 123456, "23 (14400) JOHN DOE   ",
       "  Calls:  1234  Security"},
      {12, false, 300, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", 1,
       "12 (  300) ABCDEFGHIJKLMNOPQRSTUVWXYZABCD  ", "  Calls:  1     Security"},
  };
  // clang-format on
  for (const Case& c : cases) {
    door_call.NodeNumber = c.node;
    door_call.LocalMode = c.local;
    door_call.BaudRate = c.rate;
    door_call.UserName = c.name;
    door_call.TimesOn = c.times_on;
    draw_status(0);
    std::string line24 = pc_screen().row_text(23);
    EXPECT_EQ(line24.substr(0, c.line24_start.size()), c.line24_start) << c.name;
    // Whatever the fields, the rest of the line keeps its columns.
    EXPECT_EQ(line24.substr(43), "   ZTDoor     Time: 14:07  In: 14:05 ") << c.name;
    // The calls field starts at column 18, after the 10 characters of " Last On: " and the 8 of
    // the date.
    EXPECT_EQ(pc_screen().row_text(24).substr(18, c.calls.size()), c.calls) << c.name;
  }
}

TEST_F(StatusLineTest, SysopKeysAndCallerDetailsPages) {
  draw_status(2);
  EXPECT_EQ(pc_screen().row_text(23),
            to_80("            [F5] = Dos Shell        [F8] = Twit            [F10] = Chat"));
  EXPECT_EQ(pc_screen().row_text(24),
            to_80("          [Home] = User Info           ZTDoor               [\x18\x19] = "
                  "\xF1Time"));
  EXPECT_EQ(attributes(23), repeat(0x71, 80));
  EXPECT_EQ(attributes(24), repeat(0x71, 80));
  EXPECT_FALSE(StatusClockOn);

  draw_status(4);
  EXPECT_EQ(pc_screen().row_text(23),
            to_80(" SPRINGFIELD, IL                Phone : 217-555-0101 Phone : 217-555-0199"));
  EXPECT_EQ(pc_screen().row_text(24),
            to_80(" Pwrd : ******           Subscription : 01/01/27       Page : 23"));
  EXPECT_EQ(attributes(23), repeat(0x4F, 80));
  EXPECT_FALSE(StatusClockOn);

  // A negative number takes the place of the leading blank, so "-1" starts in the same column as "
  // 23" did.
  door_call.ScreenLines = -1;
  // 40 letters are cut to 29, which keeps the phone numbers in their columns.
  door_call.City = std::string(40, 'C');
  draw_status(4);
  EXPECT_EQ(pc_screen().row_text(24).substr(55, 10), "Page :-1  ");
  EXPECT_EQ(pc_screen().row_text(23).substr(0, 32), " " + std::string(29, 'C') + "  ");
}

TEST_F(StatusLineTest, ClockMovesOnceAMinuteOnlyOnPageZero) {
  draw_status(0);
  // Whatever earlier tests left, the clock is started and refreshes at base.
  update_status_clock();
  // Two days past the fixture's clock, so the next update is due and last_refresh becomes exactly
  // this time.
  const DosDateTime base{2026, 12, 24, 14, 8, 10};
  clock_.set(base);
  update_status_clock();
  EXPECT_EQ(pc_screen().row_text(23).substr(55, 13), "  Time: 14:08");

  set_cursor(0x0300);
  clock_.set(base);
  // At 14:09:09 the minute of the day has changed, but only 59 seconds have passed since the
  // refresh, so the line still says 14:08.
  clock_.advance(59);
  update_status_clock();
  EXPECT_EQ(pc_screen().row_text(23).substr(55, 13), "  Time: 14:08");
  clock_.advance(1);
  update_status_clock();
  EXPECT_EQ(pc_screen().row_text(23).substr(55, 13), "  Time: 14:09");
  EXPECT_EQ(get_cursor(), 0x0300);

  draw_status(2);
  // It is now 14:12:30 and a refresh is long due, but page 2 has no clock, and a time written at
  // column 63 would spoil its text.
  clock_.advance(200);
  update_status_clock();
  EXPECT_EQ(pc_screen().row_text(23).substr(0, 20), std::string(12, ' ') + "[F5] = D");
  draw_status(0);  // Home: the current time at once
  EXPECT_EQ(pc_screen().row_text(23).substr(55, 13), "  Time: 14:12");
}

// The sixth digit moves the time from column 63 to 64. A refresh still writing at 63 would leave
// the old last digit behind, as in "14:097".
TEST_F(StatusLineTest, ClockFollowsALineThatARateOfSixDigitsPushedRight) {
  door_call.BaudRate = 115200;
  draw_status(0);
  update_status_clock();
  clock_.set(DosDateTime{2026, 12, 30, 14, 9, 30});  // later than any earlier refresh
  update_status_clock();
  EXPECT_EQ(pc_screen().row_text(23).substr(56, 13), "  Time: 14:09");
}

TEST_F(StatusLineTest, HomeEndAndPgDnSwitchPages) {
  door_call.LocalMode = true;
  // With no minutes at the start, a check_time_left call would find the time expired and leave the
  // door.
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_clock();
  struct Case {
    uint8_t scan;
    std::string line24_start;
  };
  // End, PgDn and Home in turn: each asks for a page other than the one on screen, so a key that
  // did nothing would fail.
  for (const Case& c : {Case{0x4F, "            [F5]"}, Case{0x51, " SPRINGFIELD"},
                        Case{0x47, " 3 (Local) JOHN"}}) {
    // The character code 0 marks an extended key, told apart by its scan code.
    ASSERT_TRUE(bios_push_key({c.scan, 0}));
    EXPECT_EQ(get_key(), kStatusKeyHandled);
    EXPECT_EQ(pc_screen().row_text(23).substr(0, c.line24_start.size()), c.line24_start);
  }
}

}  // namespace
