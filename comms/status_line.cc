/*
 * Lays out the sysop's three status pages in fixed columns on rows 23 and 24 of the local screen
 * and keeps page 0's time current. draw_status picks the page and sets StatusClockOn;
 * update_status_clock looks at that flag and rewrites just the time, at the column page 0 stored.
 * Both save the cursor and put it back, because write_at moves it to place the text.
 */
#include "comms/status_line.h"

#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/output.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/clock.h"

bool StatusClockOn = false;

namespace {

constexpr uint8_t kWhiteOnRed = 0x4F;
constexpr uint8_t kYellowOnRed = 0x4E;
constexpr uint8_t kBlueOnGrey = 0x71;
constexpr uint8_t kLine24 = 23;  // BIOS rows count from 0
constexpr uint8_t kLine25 = 24;

// The first update_status_clock call only notes the time here; refreshes count from then on.
bool clock_started = false;
int32_t last_refresh = 0;
// Where page 0 put the time of day; a rate of more than five digits pushes it
// right, and the refresh must write over the time, not next to it.
uint8_t clock_column = 63;

// The result is exactly n characters, cut or filled, so the fields after it keep their columns.
std::string padded(const std::string& text, size_t n) {
  std::string out = text.substr(0, n);
  out.resize(n, ' ');
  return out;
}

// Text longer than n comes back whole, so a rate of 115200 takes six places instead of five.
std::string right_aligned(const std::string& text, size_t n) {
  return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

std::string two_digits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string time_of_day() {
  DosDateTime now = dos_get_date_time();
  return two_digits(now.hour) + ":" + two_digits(now.minute);
}

// A BIOS scroll by 0 lines blanks the window in the given attribute. write_at passes no colour, so
// this has to come first.
void clear_area(uint8_t attr) { bios_scroll_up(0, attr, kLine24, 0, kLine25, 79); }

// Anything past column 80 is not shown.
void write_at(uint8_t row, uint8_t column, const std::string& text) {
  // The column must not pass 80: at 80 the cut leaves nothing, beyond it the negative count would
  // cut nothing.
  set_cursor(static_cast<uint16_t>(row << 8 | column));
  write_status_text(text.substr(0, 80 - column));
}

void draw_caller_summary() {
  const DoorCall& call = door_call;
  std::string node = std::to_string(call.NodeNumber);
  if (node.size() > 2) node = node.substr(node.size() - 2);
  std::string line24 =
      right_aligned(node, 2) + " (" +
      (call.LocalMode ? "Local" : right_aligned(std::to_string(call.BaudRate), 5)) + ") " +
      padded(call.UserName, 30) + std::string(14, ' ') + "  Time: ";
  // A rate of up to five digits gives 63, six digits give 64.
  clock_column = static_cast<uint8_t>(line24.size() < 80 ? line24.size() : 80);
  line24 += time_of_day() + "  In: " + call.LogOnTime;

  // 57 becomes " 57  " and 123456 is cut to " 1234".
  std::string calls = call.TimesOn > 0 ? padded(" " + std::to_string(call.TimesOn), 5) : "?    ";
  std::string line25 = " Last On: " + padded(call.LastCallDate, 8) + "  Calls: " + calls +
                       "  Security: " + padded(std::to_string(call.SecurityLevel), 6) +
                       "    PgDn=More Stats  End=Keys";

  clear_area(kWhiteOnRed);
  write_at(kLine24, 0, line24);
  write_at(kLine25, 0, line25);
  bios_scroll_up(0, kYellowOnRed, kLine24, 43, kLine24, 54);
  write_at(kLine24, 43, "   ZTDoor   ");
}

void draw_sysop_keys() {
  clear_area(kBlueOnGrey);
  write_at(kLine24, 0, "            [F5] = Dos Shell        [F8] = Twit            [F10] = Chat");
  write_at(kLine25, 0,
           "          [Home] = User Info           ZTDoor               [\x18\x19] = \xF1Time");
}

void draw_caller_details() {
  const DoorCall& call = door_call;
  std::string line24 =
      " " + padded(call.City, 29) + "  Phone : " + call.HomePhone + " Phone : " + call.WorkPhone;
  std::string lines = call.ScreenLines >= 0 ? " " + std::to_string(call.ScreenLines)
                                            : std::to_string(call.ScreenLines);
  // The password shows only as asterisks, 12 at most.
  std::string line25 = " Pwrd : " + padded(std::string(call.Password.size(), '*'), 12) +
                       "     Subscription : " + call.ExpirationDate + "       Page :" + lines;
  clear_area(kWhiteOnRed);
  write_at(kLine24, 0, line24);
  write_at(kLine25, 0, line25);
}

}  // namespace

void draw_status(int16_t page) {
  uint16_t cursor = get_cursor();
  switch (page) {
    case 0:
      draw_caller_summary();
      StatusClockOn = true;
      break;
    case 2:
      draw_sysop_keys();
      StatusClockOn = false;
      break;
    case 4:
      draw_caller_details();
      StatusClockOn = false;
      break;
    default: break;
  }
  set_cursor(cursor);
}

void update_status_clock() {
  int32_t now = door_clock();
  if (!clock_started) {
    last_refresh = now;
    clock_started = true;
    return;
  }
  // last_refresh stands still on other pages, so the first call after a return to page 0 may
  // refresh at once.
  if (!StatusClockOn || now - last_refresh < 60) return;
  last_refresh = now;
  uint16_t cursor = get_cursor();
  write_at(kLine24, clock_column, time_of_day());
  set_cursor(cursor);
}
