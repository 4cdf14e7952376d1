#include "comms/door_clock.h"

#include "platform/dos/clock.h"

const int16_t MonthTable[13] = {0, -1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333};

int32_t door_clock() {
  const DosDateTime now = dos_get_date_time();
  const int32_t y = now.year - 1980;
  int32_t day_of_year = MonthTable[now.month] + now.day;
  if (y % 4 == 0 && now.month > 2) ++day_of_year;
  const int32_t days_before_year = y * 365 + (y + 3) / 4;
  return (days_before_year + day_of_year) * 86400 + now.hour * 3600 + now.minute * 60 +
         now.second + 315532800;
}

void wait_seconds(int16_t n) {
  const int32_t start = door_clock();
  for (;;) {
    const int32_t passed = door_clock() - start;
    if (passed >= n) return;
    clock_source().let_time_pass(n - passed);
  }
}
