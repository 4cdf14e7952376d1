// The results page and the top ten of a busy selection (50 questions, 100,000
// responses from 100,000 callers), against the time to read the response file
// and the caller file once each. Both screens must stay a small multiple of
// that one read: no pass per question, no file open per rank.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "comms/door_call.h"
#include "door/door_state.h"
#include "door/question_display.h"
#include "door/response_file.h"
#include "door/top_ten.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/headless_console.h"
#include "platform/test_dir.h"

namespace {

constexpr int kQuestions = 50;
constexpr int kResponses = 100000;

struct BusySelection {
  TestDir dir;
  MenuRecord menu;
  std::vector<QuestionRecord> questions;

  BusySelection() {
    menu.MenuName = "Busy Quiz";
    menu.DiskName = "BUSY";
    menu.Type = 'Q';
    menu.NumberOfQuestions = kQuestions;
    menu.ShowCorrectAnswers = 'Y';
    menu.PointValues = 'Y';
    QuestionFileHeader header;
    header.TagLine = "A quiz many callers took";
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
    std::string responses;
    for (int n = 1; n <= kResponses; ++n) {
      std::string name = "CALLER " + std::to_string(n);
      users += name + std::string(25 - name.size(), ' ');
      ResponseRecord r;
      r.UserNumber = static_cast<int16_t>(n % 30000 + 1);
      std::string answers;
      for (int k = 0; k < kQuestions; ++k) answers += static_cast<char>('A' + (n + k) % 4);
      r.AnswerString = answers;
      r.CorrectCount = static_cast<int16_t>(n % (kQuestions + 1));
      r.PointsScored = static_cast<int16_t>(10 * r.CorrectCount);
      responses += r.to_bytes();
    }
    dir.write("ZTUSERS.DAT", users);
    dir.write("BUSY.RES", responses);

    console_start_with(std::make_unique<HeadlessConsole>("", ""));
    door_call.LocalMode = true;
    door_call.Ansi = true;
    CallerName = "CALLER 29999";
    UserNumber = 29999;
    ScanResponses(menu);
  }
  ~BusySelection() { console_stop(); }
};

BusySelection& Selection() {
  // Made once, on first use, and removed with its directory at exit.
  static BusySelection selection;
  return selection;
}

size_t ReadWhole(const std::string& name) {
  DosError error = kDosOk;
  DosFile file = DosFile::open(name, DosAccess::kRead, &error);
  int64_t length = 0;
  file.length(&length);
  std::string bytes(static_cast<size_t>(length), ' ');
  size_t got = 0;
  file.read_at(0, bytes.data(), bytes.size(), &got);
  return got;
}

void BM_ReadResponseAndCallerFilesOnce(benchmark::State& state) {
  Selection();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadWhole("BUSY.RES") + ReadWhole("ZTUSERS.DAT"));
  }
}
BENCHMARK(BM_ReadResponseAndCallerFilesOnce)->Unit(benchmark::kMillisecond);

void BM_ResultsPage(benchmark::State& state) {
  BusySelection& s = Selection();
  int16_t k = 1;
  for (auto _ : state) {
    ShowQuestionHeader(s.menu, s.questions[static_cast<size_t>(k) - 1], k, true, kResponses);
    ShowQuestionBody(s.menu, s.questions[static_cast<size_t>(k) - 1], k, true);
    k = static_cast<int16_t>(k % kQuestions + 1);
  }
}
BENCHMARK(BM_ResultsPage)->Unit(benchmark::kMillisecond);

void BM_TopTen(benchmark::State& state) {
  BusySelection& s = Selection();
  for (auto _ : state) ShowTopTen(s.menu);
}
BENCHMARK(BM_TopTen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
