// The results walk's first page and the top ten of a busy quiz (50
// questions, 100,000 callers in the caller file, the caller's own record last
// in the response file as it is for someone who just finished), as a remote
// caller on a socket pair receives them, beside the floor of reading what the
// screen needs of its files once in the same run (the responses, and the first
// question or the ten names); at 10,000, 100,000 and 1,000,000 responses. PeakMemory shows the
// process's peak while both screens run over a million responses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/busy_quiz_bench_support.h"
#include "bench/screen_bench_support.h"
#include "common/caller_file.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "door/door_state.h"
#include "door/results.h"
#include "door/top_ten.h"
#include "platform/testing/test_dir.h"

namespace {

using screen_bench::FilePart;
using screen_bench::RemoteLine;
using screen_bench::SecondsToCaller;
using screen_bench::TimeBesideReading;

using busy_quiz::kQuestions;
constexpr int16_t kOwnNumber = 32500;

struct BusySelection {
  TestDir dir;
  MenuRecord menu;
  int responses;
  // The callers the top ten shows: the first ten to answer every question.
  int16_t first_shown = INT16_MAX;
  int16_t last_shown = 0;

  explicit BusySelection(int count) : responses(count) {
    menu.MenuName = "Busy Quiz";
    menu.DiskName = "BUSY";
    menu.Type = 'Q';
    menu.NumberOfQuestions = kQuestions;
    menu.ShowCorrectAnswers = 'Y';
    menu.PointValues = 'Y';
    busy_quiz::WriteQuestions("BUSY.QUE");
    busy_quiz::WriteCallers(dir);
    int shown = 0;
    busy_quiz::WriteResponses(dir, "BUSY.RES", count, [&](int n) {
      ResponseRecord r;
      r.UserNumber = n == count ? kOwnNumber : static_cast<int16_t>(n % 32000 + 1);
      std::string answers;
      for (int k = 0; k < kQuestions; ++k) answers += static_cast<char>('A' + (n + k) % 4);
      r.AnswerString = answers;
      r.CorrectCount = static_cast<int16_t>(n % (kQuestions + 1));
      r.PointsScored = static_cast<int16_t>(10 * r.CorrectCount);
      if (r.CorrectCount == kQuestions && shown++ < 10) {
        first_shown = std::min(first_shown, r.UserNumber);
        last_shown = std::max(last_shown, r.UserNumber);
      }
      return r;
    });
  }

  // What the results walk's first page reads: every response, and the
  // question file's header and first question.
  std::vector<FilePart> results_files() const {
    return {
        {"BUSY.RES"},
        {"BUSY.QUE", 0, static_cast<int64_t>(QuestionFileHeader::kSize + QuestionRecord::kSize)}};
  }
  // What the top ten reads: every response, and the ten names, which lie
  // near one another.
  std::vector<FilePart> top_ten_files() const {
    constexpr auto kName = static_cast<int64_t>(UserRecord::kSize);
    return {{"BUSY.RES"},
            {"ZTUSERS.DAT", (first_shown - 1) * kName, (last_shown - first_shown + 1) * kName}};
  }
};

// One selection on disk at a time, made again when the size changes.
BusySelection& Selection(int count) {
  static std::unique_ptr<BusySelection> selection;
  if (!selection || selection->responses != count) {
    selection.reset();
    selection = std::make_unique<BusySelection>(count);
  }
  CallerName = "CALLER " + std::to_string(kOwnNumber);
  SysopCaller = false;
  // What the door's start-up finds and keeps for the screens.
  UserNumber = FindOrAddCaller(CallerName, &StartUpNamed);
  return *selection;
}

double ResultsPage(RemoteLine& line, const MenuRecord& menu) {
  // The page is there when its prompt is, and the caller's Q ends the walk
  // (the summary that follows is not timed).
  line.caller().answer("= Next : \x1b[0;1;37m", "Q\r");
  return SecondsToCaller(line, "= Next : ", "", [&] { ShowResults(menu); });
}

double TopTen(RemoteLine& line, const MenuRecord& menu) {
  return SecondsToCaller(line, "You Rank ", "\n", [&] { ShowTopTen(menu); });
}

void BM_ResultsPage(benchmark::State& state) {
  BusySelection& s = Selection(static_cast<int>(state.range(0)));
  RemoteLine line;
  if (!line.ok()) return state.SkipWithError("no line");
  TimeBesideReading(
      state, s.results_files(), [&] { return ResultsPage(line, s.menu); }, &line);
}
BENCHMARK(BM_ResultsPage)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TopTen(benchmark::State& state) {
  BusySelection& s = Selection(static_cast<int>(state.range(0)));
  RemoteLine line;
  if (!line.ok()) return state.SkipWithError("no line");
  // The caller file was searched at start-up: the screen's own reading is the
  // responses and the ten names.
  TimeBesideReading(
      state, s.top_ten_files(), [&] { return TopTen(line, s.menu); }, &line);
}
BENCHMARK(BM_TopTen)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The same two screens in a local call: the door's reading and drawing
// without the line.
void BM_ResultsPageLocal(benchmark::State& state) {
  BusySelection& s = Selection(static_cast<int>(state.range(0)));
  screen_bench::LocalLine local;
  TimeBesideReading(state, s.results_files(), [&] {
    return screen_bench::SecondsLocally("Q\r", [&] { ShowResults(s.menu); });
  });
}
BENCHMARK(BM_ResultsPageLocal)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TopTenLocal(benchmark::State& state) {
  BusySelection& s = Selection(static_cast<int>(state.range(0)));
  screen_bench::LocalLine local;
  TimeBesideReading(state, s.top_ten_files(),
                    [&] { return screen_bench::SecondsLocally("", [&] { ShowTopTen(s.menu); }); });
}
BENCHMARK(BM_TopTenLocal)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state) {
  BusySelection& s = Selection(1000000);
  RemoteLine line;
  if (!line.ok()) return state.SkipWithError("no line");
  double before = 0;
  double peak = 0;
  for (auto _ : state) {
    before = screen_bench::StatusMegabytes("VmRSS");
    screen_bench::ResetPeakMemory();
    ResultsPage(line, s.menu);
    TopTen(line, s.menu);
    peak = screen_bench::StatusMegabytes("VmHWM");
  }
  state.counters["rss_before_MB"] = before;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
