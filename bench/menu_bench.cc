// The menu of 100 selections as a remote caller on a socket pair receives it,
// answering each "More?" with Enter, beside the floor of reading the menu
// file and the 100 response files once in the same run: 100, 1,000 and
// 10,000 responses a selection. The caller has answered every other
// selection, the record last in its file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/screen_bench_support.h"
#include "common/menu_file.h"
#include "common/response_file.h"
#include "door/menu_screen.h"
#include "platform/testing/test_dir.h"

namespace {

using screen_bench::RemoteLine;
using screen_bench::SecondsToCaller;
using screen_bench::TimeBesideFloor;

constexpr int kSelections = 100;
constexpr int16_t kOwnNumber = 32500;

struct BusyMenu {
  TestDir dir;
  int per_selection;
  std::vector<std::string> files{kMenuFileName};

  explicit BusyMenu(int responses) : per_selection(responses) {
    for (int h = 1; h <= kSelections; ++h) {
      MenuRecord menu;
      menu.MenuName = "Selection " + std::to_string(h);
      menu.DiskName = "SEL" + std::to_string(h);
      menu.Type = h % 3 == 0 ? 'P' : 'Q';
      menu.NumberOfQuestions = 20;
      menu.DateAdded = "12/24/26";
      append_menu_record(menu);
      const std::string name = "SEL" + std::to_string(h) + ".RES";
      std::ofstream out(dir.host(name), std::ios::binary);
      std::string bytes;
      for (int n = 1; n <= responses; ++n) {
        ResponseRecord r;
        r.UserNumber = n == responses && h % 2 == 0 ? kOwnNumber : static_cast<int16_t>(n);
        r.AnswerString = std::string(20, 'A' + static_cast<char>(n % 4));
        r.CorrectCount = static_cast<int16_t>(n % 21);
        bytes += r.to_bytes();
      }
      out << bytes;
      files.push_back(name);
    }
  }
};

BusyMenu& Menu(int responses) {
  static std::unique_ptr<BusyMenu> menu;
  if (!menu || menu->per_selection != responses) {
    menu.reset();
    menu = std::make_unique<BusyMenu>(responses);
  }
  CallerName = "CALLER " + std::to_string(kOwnNumber);
  UserNumber = kOwnNumber;
  return *menu;
}

void BM_Menu100(benchmark::State& state) {
  BusyMenu& menu = Menu(static_cast<int>(state.range(0)));
  RemoteLine line;
  if (!line.ok()) return state.SkipWithError("no line");
  line.caller().answer("= Yes : \x1b[0;1;37m", "\r");
  // The last row is complete when its line ends.
  TimeBesideFloor(state, menu.files, [&] {
    return SecondsToCaller(line, "Selection 100 ", "\n", [] { ShowMenuScreen(); });
  });
}
BENCHMARK(BM_Menu100)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same menu in a local call: the door's reading and drawing without the line.
void BM_Menu100Local(benchmark::State& state) {
  BusyMenu& menu = Menu(static_cast<int>(state.range(0)));
  screen_bench::LocalLine local;
  TimeBesideFloor(state, menu.files, [&] {
    return screen_bench::SecondsLocally(std::string(6, '\r'), [] { ShowMenuScreen(); });
  });
}
BENCHMARK(BM_Menu100Local)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
