/*
 * Supplies the emulated PC's date and time as one count of local seconds, and converts that count
 * to and from calendar fields. A read goes from dos_get_date_time() through clock_source(), which
 * prefers the source a caller has set and otherwise falls back to a default. That default is
 * chosen from the environment at its first use and kept for the rest of the process, so ZT_CLOCK
 * must be set before then.
 */
#include "platform/dos/clock.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "platform/process/idle.h"

namespace {

class SystemClock : public ClockSource {
 public:
  int64_t local_seconds() override {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // The zone's offset is added so that splitting the count as UTC gives local fields: 12:00 UTC
    // two hours east becomes the count of 14:00.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
  }
  void let_time_pass(int seconds) override {
    if (seconds <= 0) return;
    // Sleep to just past the next second tick; the caller reads the clock again.
    timeval now{};
    gettimeofday(&now, nullptr);
    // With tv_usec at 250000 this is 1000 - 250 + 1 = 751 ms, one past the tick.
    const int ms = static_cast<int>(1000 - now.tv_usec / 1000) + 1;
    idle_wait(ms);
  }
  bool real() const override { return true; }
};

class FileClock : public ClockSource {
 public:
  explicit FileClock(std::string path) : path_(std::move(path)) {
    // A file that cannot be read at the first call still yields a time, the system's at
    // construction.
    last_ = SystemClock().local_seconds();
  }
  int64_t local_seconds() override {
    std::ifstream in(path_);
    std::string line;
    DosDateTime when{};
    if (in && std::getline(in, line) &&
        std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d", &when.year, &when.month, &when.day,
                    &when.hour, &when.minute, &when.second) == 6 &&
        when.month >= 1 && when.month <= 12 && when.day >= 1 && when.day <= 31) {
      last_ = seconds_from_date_time(when);
    }
    // The offset stays apart from the file's time, so time already passed survives a rewrite of
    // the file.
    return last_ + offset_;
  }
  void let_time_pass(int seconds) override {
    // No real wait, but the program means to pause: its output goes out.
    idle_flush();
    if (seconds > 0) offset_ += seconds;
  }
  bool real() const override { return false; }

 private:
  std::string path_;
  int64_t last_ = 0;
  int64_t offset_ = 0;
};

ClockSource* replaced = nullptr;

ClockSource& default_source() {
  static const std::unique_ptr<ClockSource> source = []() -> std::unique_ptr<ClockSource> {
    const char* path = std::getenv("ZT_CLOCK");
    if (path != nullptr && *path != '\0') return std::make_unique<FileClock>(path);
    return std::make_unique<SystemClock>();
  }();
  return *source;
}

}  // namespace

std::unique_ptr<ClockSource> make_file_clock(const std::string& path) {
  return std::make_unique<FileClock>(path);
}

ClockSource& clock_source() { return replaced != nullptr ? *replaced : default_source(); }

// The pointer is kept but not owned: the source must outlive its use here.
void set_clock_source(ClockSource* source) { replaced = source; }

int64_t seconds_from_date_time(const DosDateTime& when) {
  tm t{};
  t.tm_year = when.year - 1900;
  t.tm_mon = when.month - 1;
  t.tm_mday = when.day;
  t.tm_hour = when.hour;
  t.tm_min = when.minute;
  t.tm_sec = when.second;
  return static_cast<int64_t>(timegm(&t));
}

DosDateTime date_time_from_seconds(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  tm parts{};
  gmtime_r(&t, &parts);
  return DosDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

DosDateTime dos_get_date_time() { return date_time_from_seconds(clock_source().local_seconds()); }
