#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The date and time of the emulated PC, local time with no time zone, as DOS
// gives it (interrupt 21h, functions 2Ah and 2Ch).
struct DosDateTime {
  int year;    // four digits
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  int second;  // 0 to 59
  bool operator==(const DosDateTime&) const = default;
};

DosDateTime dos_get_date_time();

// Seconds since 1970-01-01 00:00:00 of a local date and time (as if UTC).
int64_t seconds_from_date_time(const DosDateTime& when);
DosDateTime date_time_from_seconds(int64_t seconds);

// Where the PC's clock comes from. The system clock by default; setting
// ZT_CLOCK=<file> replaces it with the "YYYY-MM-DD HH:MM:SS" held in that
// file, read again at every clock read (a malformed or missing file keeps the
// last good value).
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t local_seconds() = 0;
  // A waiter on the clock (wait_seconds) wants `seconds` to pass. The system
  // clock blocks until about the next second tick; a replaced clock moves
  // itself on by `seconds` at once, so tests never sleep.
  virtual void let_time_pass(int seconds) = 0;
  // False for a replaced clock: waits then use short deadlines, since the
  // test moves the clock from outside.
  virtual bool real() const = 0;
};

ClockSource& clock_source();
// Test hook: nullptr goes back to the source ZT_CLOCK or the system gives.
void set_clock_source(ClockSource* source);

// The replaced clock ZT_CLOCK names, for tests of it.
std::unique_ptr<ClockSource> make_file_clock(const std::string& path);

// A clock for unit tests: stands still until set or moved.
class ManualClock : public ClockSource {
 public:
  explicit ManualClock(const DosDateTime& when) : seconds_(seconds_from_date_time(when)) {}
  void set(const DosDateTime& when) { seconds_ = seconds_from_date_time(when); }
  void advance(int64_t seconds) { seconds_ += seconds; }
  int64_t local_seconds() override { return seconds_; }
  void let_time_pass(int seconds) override { seconds_ += seconds; }
  bool real() const override { return false; }

 private:
  int64_t seconds_;
};
