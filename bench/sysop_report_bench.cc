// ztsysop's reports of a busy quiz (50 questions with points, 100,000 callers
// in the caller file) at 10,000 to 1,000,000 responses, in each format, and
// report all over a menu of 100 selections of 10,000 responses each; beside
// two floors in the same run: reading the report's files once (the menu, the
// question and response files, the caller file) in 1 MB reads, and that read
// followed by a plain write of as many bytes as the report wrote.
//
// BM_Command runs the built ztsysop as the sysop does (process start,
// report, --output or --output-dir written, exit), beside report_floor, a
// program started the same way that does the floors' work. BM_Report and
// BM_ReportAll100 time the same work inside this process, the report made
// and written as the command makes and writes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/busy_quiz_bench_support.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "platform/dos/dos_file.h"
#include "platform/testing/test_dir.h"
#include "sysop/page_set_output.h"
#include "sysop/report_all.h"
#include "sysop/report_bulletin.h"
#include "sysop/report_csv.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_output.h"
#include "sysop/report_text.h"
#include "sysop/selection_results.h"

namespace {

using Clock = std::chrono::steady_clock;

using busy_quiz::kQuestions;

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
  busy_quiz::WriteQuestions(disk + ".QUE");
  busy_quiz::WriteResponses(dir, disk + ".RES", responses, [](int n) {
    ResponseRecord r;
    r.UserNumber = static_cast<int16_t>(n % 32000 + 1);
    std::string answers;
    for (int k = 0; k < kQuestions; ++k) {
      answers += (n + k) % 17 == 0 ? '#' : static_cast<char>('A' + (n * 7 + k) % 4);
    }
    r.AnswerString = answers;
    r.CorrectCount = static_cast<int16_t>(n % (kQuestions + 1));
    r.PointsScored = static_cast<int16_t>(10 * r.CorrectCount);
    return r;
  });
}

struct Board {
  TestDir dir;
  int selections;
  int responses;
  std::vector<std::string> files = {kMenuFileName, "ZTUSERS.DAT"};
  Board(int selection_count, int response_count)
      : selections(selection_count), responses(response_count) {
    busy_quiz::WriteCallers(dir);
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

// The second floor's write: a plain file of the report's bytes, made in one
// write.
double seconds_to_write_plainly(const std::string& path, const std::string& text) {
  const Clock::time_point start = Clock::now();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (size_t at = 0; fd >= 0 && at < text.size();) {
    const ssize_t put = write(fd, text.data() + at, text.size() - at);
    if (put <= 0) break;
    at += static_cast<size_t>(put);
  }
  if (fd >= 0) close(fd);
  return seconds_since(start);
}

struct Figures {
  double work = 0;
  double read = 0;
  double read_write = 0;
  size_t bytes = 0;
};

void report_figures(benchmark::State& state, const Figures& f) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * f.read / n;
  state.counters["floor_write_ms"] = 1000 * f.read_write / n;
  state.counters["x_floor"] = f.work / f.read;
  state.counters["x_floor_write"] = f.work / f.read_write;
  state.counters["out_kb"] = static_cast<double>(f.bytes) / 1024;
}

// Made and written as the command does it, in this process: `pages` for a
// set of pages, else one text. The floors in the same iteration.
using Pages = std::vector<std::pair<std::string, std::string>>;
template <typename Report>
void TimeBesideFloor(benchmark::State& state, const Board& b, Report report) {
  Figures f;
  for (auto _ : state) {
    f.read += seconds_to_read_once(b.files);
    const Clock::time_point start = Clock::now();
    const Pages pages = report();
    if (pages.size() == 1 && pages[0].first.empty()) {
      WriteReportOutput(b.dir.host("REPORT.OUT"), pages[0].second);
    } else {
      WritePageSet(b.dir.host("pages"), pages);
    }
    const double took = seconds_since(start);
    f.work += took;
    state.SetIterationTime(took);
    double floor = seconds_to_read_once(b.files);
    f.bytes = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
      floor += seconds_to_write_plainly(b.dir.host("FLOOR" + std::to_string(i) + ".OUT"),
                                        pages[i].second);
      f.bytes += pages[i].second.size();
    }
    f.read_write += floor;
  }
  report_figures(state, f);
}

Pages one_text(std::string text) { return {{"", std::move(text)}}; }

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
  TimeBesideFloor(state, b, [&] { return one_text(selection_report(format)); });
}
BENCHMARK(BM_Report)
    ->ArgNames({"format", "responses"})
    ->ArgsProduct({{kText, kCsv, kJson, kHtml, kAnsi}, {10000, 100000, 1000000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The programs beside this one in the build.
std::filesystem::path build_dir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Seconds from starting `argv` in `dir` (its standard output and error to
// /dev/null) to its exit; negative when it failed.
double seconds_to_run(const std::vector<std::string>& argv, const std::string& dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int status = -1;
  const bool ran = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 &&
                   waitpid(pid, &status, 0) == pid;
  const double took = seconds_since(start);
  posix_spawn_file_actions_destroy(&actions);
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

// What the command wrote: each file and its size (one for --output, the
// set's pages for --output-dir).
std::vector<std::pair<std::string, uintmax_t>> written(const std::string& path) {
  std::vector<std::pair<std::string, uintmax_t>> files;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      files.emplace_back(entry.path().filename().string(), entry.file_size());
    }
  } else if (std::filesystem::exists(path)) {
    files.emplace_back("", std::filesystem::file_size(path));
  }
  return files;
}

// ztsysop run as the sysop runs it, `what` in `format` into --output (or
// --output-dir for a set of pages), beside report_floor reading the same
// files and then writing as many bytes into as many files, each started the
// same way in the same iteration.
void run_beside_floor(benchmark::State& state, const Board& b, const std::string& what,
                      const std::string& format) {
  const bool pages = format == "html" && what == "all";
  const std::string out = b.dir.host(pages ? "pages" : "REPORT.OUT");
  const std::vector<std::string> command = {
      (build_dir() / "bin" / "ztsysop").string(), "report", what, "--format", format,
      pages ? "--output-dir" : "--output",        out};
  if (pages) std::filesystem::create_directories(out);
  if (seconds_to_run(command, b.dir.path()) < 0) {
    state.SkipWithError("ztsysop report failed");
    return;
  }
  const std::vector<std::string> reads = [&] {
    std::vector<std::string> names = {(build_dir() / "bench" / "report_floor").string()};
    for (const std::string& name : b.files) names.push_back(b.dir.host(name));
    return names;
  }();
  std::vector<std::string> read_write = reads;
  size_t bytes = 0;
  int n = 0;
  for (const auto& [name, size] : written(out)) {
    const std::string floor_out = b.dir.host("FLOOR" + std::to_string(n++) + ".OUT");
    read_write.insert(read_write.begin() + 1, {"--write", floor_out, std::to_string(size)});
    bytes += size;
  }
  Figures f;
  f.bytes = bytes;
  for (auto _ : state) {
    const double read = seconds_to_run(reads, b.dir.path());
    const double read_write_took = seconds_to_run(read_write, b.dir.path());
    const double took = seconds_to_run(command, b.dir.path());
    if (read < 0 || read_write_took < 0 || took < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    f.read += read;
    f.read_write += read_write_took;
    f.work += took;
    state.SetIterationTime(took);
  }
  report_figures(state, f);
}

const char* const kFormatNames[] = {"text", "csv", "json", "html", "ansi"};

void BM_Command(benchmark::State& state) {
  Board& b = board(1, static_cast<int>(state.range(1)));
  run_beside_floor(state, b, "1", kFormatNames[state.range(0)]);
}
BENCHMARK(BM_Command)
    ->ArgNames({"format", "responses"})
    ->ArgsProduct({{kText, kCsv, kJson, kHtml, kAnsi}, {10000, 100000, 1000000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every selection of a 100-selection menu with the hall of fame: as JSON, as
// the bulletin of every quiz's top three, and as the set of pages.
void BM_ReportAll100(benchmark::State& state) {
  Board& b = board(100, 10000);
  const auto format = static_cast<int>(state.range(0));
  TimeBesideFloor(state, b, [&] {
    const AllResults all = GatherAll("A Board", "2026-12-24 12:00");
    if (format == 0) return one_text(ReportAllJson(all));
    if (format == 1) return one_text(ReportAllBulletin(all, BulletinKind::kAnsi));
    return ReportAllPages(all);
  });
}
BENCHMARK(BM_ReportAll100)
    ->ArgName("json0_ansi1_html2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CommandAll100(benchmark::State& state) {
  Board& b = board(100, 10000);
  const char* const formats[] = {"json", "ansi", "html"};
  run_beside_floor(state, b, "all", formats[state.range(0)]);
}
BENCHMARK(BM_CommandAll100)
    ->ArgName("json0_ansi1_html2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
