// ztsysop's reports of a busy quiz (50 questions with points, 100,000 callers
// in the caller file) at 10,000 to 1,000,000 responses, in each format, and
// report all over a menu of 100 selections of 10,000 responses each; beside
// the floor of reading the report's files once (the menu, the question and
// response files, the caller file) in 1 MB reads, in the same run. The
// report is made into memory, as the command makes it before writing it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "platform/dos/dos_file.h"
#include "platform/testing/test_dir.h"
#include "sysop/report_all.h"
#include "sysop/report_bulletin.h"
#include "sysop/report_csv.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_text.h"
#include "sysop/selection_results.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuestions = 50;
constexpr int kCallers = 100000;

MenuRecord busy_menu(const std::string& disk) {
  MenuRecord menu;
  menu.MenuName = "Busy Quiz " + disk;
  menu.DiskName = disk;
  menu.Type = 'Q';
  menu.NumberOfQuestions = kQuestions;
  menu.ShowCorrectAnswers = 'Y';
  menu.PointValues = 'Y';
  menu.Timed = 'Y';
  menu.SecondsPerQuestion = 30;
  return menu;
}

void write_selection(const TestDir& dir, const std::string& disk, int responses) {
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
  create_question_file(disk + ".QUE", header, questions);
  std::ofstream out(dir.host(disk + ".RES"), std::ios::binary);
  std::string block;
  for (int n = 1; n <= responses; ++n) {
    ResponseRecord r;
    r.UserNumber = static_cast<int16_t>(n % 32000 + 1);
    std::string answers;
    for (int k = 0; k < kQuestions; ++k) {
      answers += (n + k) % 17 == 0 ? '#' : static_cast<char>('A' + (n * 7 + k) % 4);
    }
    r.AnswerString = answers;
    r.CorrectCount = static_cast<int16_t>(n % (kQuestions + 1));
    r.PointsScored = static_cast<int16_t>(10 * r.CorrectCount);
    block += r.to_bytes();
    if (block.size() > (1 << 20) || n == responses) {
      out << block;
      block.clear();
    }
  }
}

struct Board {
  TestDir dir;
  int selections;
  int responses;
  std::vector<std::string> files = {kMenuFileName, "ZTUSERS.DAT"};
  Board(int selection_count, int response_count)
      : selections(selection_count), responses(response_count) {
    std::string users;
    for (int n = 1; n <= kCallers; ++n) {
      std::string name = "CALLER " + std::to_string(n);
      users += name + std::string(25 - name.size(), ' ');
    }
    dir.write("ZTUSERS.DAT", users);
    std::string menu;
    for (int i = 1; i <= selections; ++i) {
      const std::string disk = "BUSY" + std::to_string(i);
      menu += busy_menu(disk).to_bytes();
      write_selection(dir, disk, responses);
      files.push_back(disk + ".QUE");
      files.push_back(disk + ".RES");
    }
    dir.write(kMenuFileName, menu);
  }
};

Board& board(int selections, int responses) {
  static std::unique_ptr<Board> made;
  if (!made || made->selections != selections || made->responses != responses) {
    made.reset();
    made = std::make_unique<Board>(selections, responses);
  }
  return *made;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor: each of the report's files read once, start to end, in 1 MB reads.
double seconds_to_read_once(const std::vector<std::string>& names) {
  static std::vector<char> buffer(size_t{1} << 20);
  const Clock::time_point start = Clock::now();
  size_t total = 0;
  for (const std::string& name : names) {
    DosError error = kDosOk;
    DosFile file = DosFile::open(name, DosAccess::kRead, &error);
    size_t got = 0;
    for (int64_t at = 0; file.read_at(at, buffer.data(), buffer.size(), &got) == kDosOk && got > 0;
         at += static_cast<int64_t>(got)) {
      total += got;
    }
  }
  benchmark::DoNotOptimize(total);
  return seconds_since(start);
}

template <typename Report>
void TimeBesideFloor(benchmark::State& state, const Board& b, Report report) {
  double work_total = 0;
  double floor_total = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    floor_total += seconds_to_read_once(b.files);
    const Clock::time_point start = Clock::now();
    const std::string text = report();
    const double took = seconds_since(start);
    bytes = text.size();
    work_total += took;
    state.SetIterationTime(took);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * floor_total / n;
  state.counters["x_floor"] = work_total / floor_total;
  state.counters["out_kb"] = static_cast<double>(bytes) / 1024;
}

enum Format { kText, kCsv, kJson, kHtml, kAnsi };

std::string selection_report(Format format) {
  const MenuRecord menu = read_menu_record(1);
  const SelectionResults results = GatherResults(
      1, menu, false, format == kJson ? ResultsDetail::kEveryCaller : ResultsDetail::kTopTen);
  switch (format) {
    case kText: return ReportText(results);
    case kCsv: return ReportCsv(results);
    case kJson: return ReportJson(results);
    case kHtml: return ReportHtml(results);
    case kAnsi: return ReportBulletin(results, BulletinKind::kAnsi);
  }
  return "";
}

void BM_Report(benchmark::State& state) {
  Board& b = board(1, static_cast<int>(state.range(1)));
  const auto format = static_cast<Format>(state.range(0));
  TimeBesideFloor(state, b, [&] { return selection_report(format); });
}
BENCHMARK(BM_Report)
    ->ArgNames({"format", "responses"})
    ->ArgsProduct({{kText, kCsv, kJson, kHtml, kAnsi}, {10000, 100000, 1000000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every selection of a 100-selection menu with the hall of fame: as JSON, as
// the bulletin of every quiz's top three, and as the set of pages (made, not
// written: the set's write is the disk's).
void BM_ReportAll100(benchmark::State& state) {
  Board& b = board(100, 10000);
  const auto format = static_cast<int>(state.range(0));
  TimeBesideFloor(state, b, [&] {
    const AllResults all = GatherAll("A Board", "2026-12-24 12:00");
    if (format == 0) return ReportAllJson(all);
    if (format == 1) return ReportAllBulletin(all, BulletinKind::kAnsi);
    std::string pages;
    for (const auto& [name, text] : ReportAllPages(all)) pages += text;
    return pages;
  });
}
BENCHMARK(BM_ReportAll100)
    ->ArgName("json0_ansi1_html2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
