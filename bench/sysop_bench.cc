// ztsysop's listing of a 500-selection menu as the sysop waits for it: from
// the main menu's S to the last screenful drawn, a key answering each
// "Press Any Key To Continue" at once, on a headless local screen. Beside it,
// in the same run, the floor: ZTMENU.DAT read once, whole, through one open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "local/console_text.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/pc_keys.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/dos/dos_file.h"
#include "platform/screen/pc_screen.h"
#include "platform/testing/test_dir.h"
#include "sysop/menu_listing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSelections = 500;

struct BigMenu {
  TestDir dir;
  BigMenu() {
    std::string bytes;
    for (int n = 1; n <= kSelections; ++n) {
      MenuRecord menu;
      menu.MenuName = "Selection Number " + std::to_string(n);
      menu.DiskName = "SEL" + std::to_string(n);
      menu.Type = n % 3 == 0 ? 'P' : 'Q';
      menu.NumberOfQuestions = 20;
      menu.Timed = n % 2 == 0 ? 'Y' : 'N';
      menu.SecondsPerQuestion = 30;
      menu.DateAdded = "12/24/26";
      bytes += menu.to_bytes();
    }
    dir.write(kMenuFileName, bytes);
  }
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor: one open and one read of the whole file.
double seconds_to_read_menu_once() {
  static std::vector<char> buffer(size_t{1} << 20);
  const Clock::time_point start = Clock::now();
  DosError error = kDosOk;
  DosFile file = DosFile::open(kMenuFileName, DosAccess::kRead, &error);
  size_t got = 0;
  file.read_at(0, buffer.data(), buffer.size(), &got);
  benchmark::DoNotOptimize(buffer.data());
  benchmark::DoNotOptimize(got);
  return seconds_since(start);
}

// The sysop's keys: one for every pause, typed ahead as fast as the
// keyboard takes them.
int keys_to_type = 0;
void type_ahead() {
  while (keys_to_type > 0 && bios_push_key(key_for_char(' '))) --keys_to_type;
}

// A screenful of 19 lines under the headings, then 23 a screen.
constexpr int kPauses = (kSelections - 19 + 22) / 23;

// What the main menu's S does.
double seconds_to_list() {
  bios_clear_keys();
  keys_to_type = kPauses;
  const Clock::time_point start = Clock::now();
  cls();
  ShowMenuListing();
  // The last screenful reaches the screen when the sysop is next asked for a key.
  console_present();
  return seconds_since(start);
}

// Each iteration reads the menu once for the floor, then runs `timed`, which
// answers the seconds of the work it times.
template <typename Timed>
void TimeBesideFloor(benchmark::State& state, Timed timed) {
  double work_total = 0;
  double floor_total = 0;
  for (auto _ : state) {
    floor_total += seconds_to_read_menu_once();
    const double took = timed();
    work_total += took;
    state.SetIterationTime(took);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * floor_total / n;
  state.counters["x_floor"] = work_total / floor_total;
}

void BM_SysopListing500(benchmark::State& state) {
  BigMenu menu;
  console_start_with(std::make_unique<HeadlessConsole>("", ""));
  bios_set_key_pump(type_ahead);
  reset_pc_screen();
  TimeBesideFloor(state, seconds_to_list);
  console_stop();
}
BENCHMARK(BM_SysopListing500)->UseManualTime()->Unit(benchmark::kMillisecond);

// The listing's reading alone, beside the same floor: the whole menu in one
// open and one read (as the listing reads it now), and, for comparison, an
// open, a seek and a close for every record (as it read it before).
template <typename Read>
void TimeReadingBesideFloor(benchmark::State& state, Read read) {
  BigMenu menu;
  TimeBesideFloor(state, [&] {
    const Clock::time_point start = Clock::now();
    read();
    return seconds_since(start);
  });
}

void BM_MenuReadWhole500(benchmark::State& state) {
  TimeReadingBesideFloor(state, [] { benchmark::DoNotOptimize(read_whole_menu()); });
}
BENCHMARK(BM_MenuReadWhole500)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuReadRecordByRecord500(benchmark::State& state) {
  TimeReadingBesideFloor(state, [] {
    const int32_t count = count_menu_records();
    for (int32_t n = 1; n <= count; ++n) benchmark::DoNotOptimize(read_menu_record(n));
  });
}
BENCHMARK(BM_MenuReadRecordByRecord500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
