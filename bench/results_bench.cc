// The results walk's first page and the top ten of a busy quiz (50
// questions, 100,000 callers in the caller file, the caller's own record last
// in the response file as it is for someone who just finished), as a remote
// caller on a socket pair receives them, beside the floor of reading the
// screen's files once in the same run; at 10,000, 100,000 and 1,000,000
// responses. PeakMemory shows the process's peak while both screens run over
// a million responses.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

using screen_bench::RemoteLine;
using screen_bench::SecondsToCaller;
using screen_bench::TimeBesideFloor;

constexpr int kQuestions = 50;
constexpr int kCallers = 100000;
constexpr int16_t kOwnNumber = 32500;

struct BusySelection {
  TestDir dir;
  MenuRecord menu;
  int responses;

  explicit BusySelection(int count) : responses(count) {
    menu.MenuName = "Busy Quiz";
    menu.DiskName = "BUSY";
    menu.Type = 'Q';
    menu.NumberOfQuestions = kQuestions;
    menu.ShowCorrectAnswers = 'Y';
    menu.PointValues = 'Y';
    QuestionFileHeader header;
    header.TagLine = "A quiz many callers took";
    std::vector<QuestionRecord> questions;
    for (int k = 1; k <= kQuestions; ++k) {
      QuestionRecord q;
      q.QuestionText = join_lines({"Question number " + std::to_string(k) + "?"});
      set_answers(q, {"First answer", "Second answer", "Third answer", "Fourth answer"});
      q.CorrectAnswer = 'B';
      q.PointValue = 10;
      questions.push_back(q);
    }
    create_question_file("BUSY.QUE", header, questions);

    std::string users;
    for (int n = 1; n <= kCallers; ++n) {
      std::string name = "CALLER " + std::to_string(n);
      users += name + std::string(25 - name.size(), ' ');
    }
    dir.write("ZTUSERS.DAT", users);
    // Written a block at a time: the benchmark's own memory stays small.
    std::ofstream out(dir.host("BUSY.RES"), std::ios::binary);
    std::string block;
    for (int n = 1; n <= count; ++n) {
      ResponseRecord r;
      r.UserNumber = n == count ? kOwnNumber : static_cast<int16_t>(n % 32000 + 1);
      std::string answers;
      for (int k = 0; k < kQuestions; ++k) answers += static_cast<char>('A' + (n + k) % 4);
      r.AnswerString = answers;
      r.CorrectCount = static_cast<int16_t>(n % (kQuestions + 1));
      r.PointsScored = static_cast<int16_t>(10 * r.CorrectCount);
      block += r.to_bytes();
      if (block.size() > (1 << 20) || n == count) {
        out << block;
        block.clear();
      }
    }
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
  TimeBesideFloor(
      state, {"BUSY.RES", "BUSY.QUE"}, [&] { return ResultsPage(line, s.menu); }, &line);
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
  // The caller file was searched at start-up: the screen's own files are the
  // responses (and the ten names, a few records).
  TimeBesideFloor(
      state, {"BUSY.RES"}, [&] { return TopTen(line, s.menu); }, &line);
}
BENCHMARK(BM_TopTen)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The same two screens in a local call: the door's reading and drawing
// without the line.
void BM_ResultsPageLocal(benchmark::State& state) {
  BusySelection& s = Selection(static_cast<int>(state.range(0)));
  screen_bench::LocalLine local;
  TimeBesideFloor(state, {"BUSY.RES", "BUSY.QUE"}, [&] {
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
  TimeBesideFloor(state, {"BUSY.RES"},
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
