// soak: many doors on one door directory, many callers, a share of them
// hanging up at random moments; then every shared file is checked record by
// record, and the time from each hang-up to its door's exit is reported.
//
//   soak --door build/bin/ztdoor --sample build/sample [--doors 16] [--sessions 500]
//        [--hang-ups 33] [--seed 1] [--real-clock] [--keep]
//        [--dirs A,B,...] [--sysop build/bin/ztsysop]
//
// The door directory is a copy of the sample's menu and question files in a
// fresh temporary directory; node n has NODEn.CFG and its drop file in NODEn.
// Each session is one ztdoor with its caller on a loopback telnet connection:
// the caller takes the first quiz and the first poll of the menu and leaves,
// or its call ends after a random key plus a random delay: a hang-up, a
// SIGHUP or a SIGTERM. The doors' clocks are
// replaced, so that their own waits take no time; --real-clock gives them the
// system clock, whose one-second tick then shows in the hang-up times. The exit status is 0
// when no record was lost, doubled, torn or given the wrong owner, every door
// ended with code 0 and every script ran as planned.
//
// --dirs A,B,... names one directory as several mounts of a shared file
// system show it (two machines' mounts of one NFS export, say): the door
// directory is made inside A and reached through each of the others at the
// same place below it; node n runs through the nth of them in turn, and the
// check reads through A. --sysop runs ztsysop meanwhile, through the last of
// them, adding a selection to the menu and removing it again until the doors
// are done; each round is checked on the menu as A shows it.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "platform/dos/dos_path.h"
#include "soak_files.h"
#include "soak_session.h"
#include "soak_sysop.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string door, sample;
  int doors = 4, sessions = 20, hang_up_percent = 33;
  unsigned seed = 1;
  bool keep = false;
  bool real_clock = false;
  std::vector<std::string> dirs;
  std::string sysop;
};

std::vector<std::string> split_commas(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--door") {
      options->door = value();
    } else if (arg == "--sample") {
      options->sample = value();
    } else if (arg == "--doors") {
      options->doors = std::atoi(value().c_str());
    } else if (arg == "--sessions") {
      options->sessions = std::atoi(value().c_str());
    } else if (arg == "--hang-ups") {
      options->hang_up_percent = std::atoi(value().c_str());
    } else if (arg == "--seed") {
      options->seed = static_cast<unsigned>(std::atoi(value().c_str()));
    } else if (arg == "--real-clock") {
      options->real_clock = true;
    } else if (arg == "--dirs") {
      options->dirs = split_commas(value());
      if (options->dirs.empty()) return false;
    } else if (arg == "--sysop") {
      options->sysop = value();
    } else if (arg == "--keep") {
      options->keep = true;
    } else {
      return false;
    }
  }
  return !options->door.empty() && !options->sample.empty() && options->doors > 0 &&
         options->sessions > 0 && options->sessions <= 9999;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A selection to take: its menu number and each question's answer count.
struct Target {
  int item = 0;
  std::string disk;
  std::vector<int> answer_counts;
};

// The first quiz and the first poll of the menu in the current directory.
bool find_targets(Target* quiz, Target* poll) {
  for (int32_t n = 1; n <= count_menu_records(); ++n) {
    const MenuRecord menu = read_menu_record(n);
    Target* target = menu.is_quiz() ? quiz : poll;
    if (target->item != 0) continue;
    target->item = n;
    target->disk = menu.DiskName.trimmed();
    QuestionFile questions(menu.question_file_name());
    questions.read_header();
    QuestionRecord record;
    for (int k = 1; k <= menu.NumberOfQuestions && questions.read_next(&record); ++k) {
      target->answer_counts.push_back(record.AnswerCount);
    }
  }
  return quiz->item != 0 && poll->item != 0;
}

std::string answers_for(int caller, const Target& target) {
  std::string answers;
  for (size_t k = 0; k < target.answer_counts.size(); ++k) {
    answers += static_cast<char>('A' + (caller * 7 + static_cast<int>(k) * 3) %
                                           std::max(1, target.answer_counts[k]));
  }
  return answers;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
}

// The soak's places: the door directory where the doors share it, each node's
// way to it, and what the sample gives.
struct Workplace {
  fs::path root;         // on this machine: the nodes' clocks and screens
  fs::path shared_root;  // where the doors share the door directory (root without --dirs)
  fs::path door_dir;
  fs::path nodes_dir;
  std::vector<fs::path> views;  // the door directory as each node reaches it
  std::string door_sys;         // the sample's drop file
  std::string menu_before;      // ZTMENU.DAT before any door ran
  Target quiz, poll;
};

// The door directory made from the sample's menu, question files and drop
// file, and made the working directory; false, having said why, when it
// cannot be.
bool prepare_workplace(const Options& options, Workplace* work) {
  // The nodes' clocks and screens stay on this machine; the door directory
  // goes where the doors share it.
  auto make_temporary = [](const fs::path& in) {
    std::string pattern = (in / "zt-soak-XXXXXX").string();
    return mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
  };
  work->root = make_temporary(fs::temp_directory_path());
  work->shared_root =
      options.dirs.empty() ? work->root : make_temporary(fs::absolute(options.dirs[0]));
  if (work->root.empty() || work->shared_root.empty()) {
    std::fprintf(stderr, "soak: cannot make a directory to work in\n");
    return false;
  }
  work->door_dir = work->shared_root / "door";
  const fs::path& door_dir = work->door_dir;
  work->nodes_dir = work->root / "nodes";
  fs::create_directories(door_dir);
  fs::create_directories(work->nodes_dir);
  work->views = {door_dir};
  for (size_t k = 1; k < options.dirs.size(); ++k) {
    work->views.push_back(fs::absolute(options.dirs[k]) /
                          door_dir.lexically_relative(fs::absolute(options.dirs[0])));
    if (!fs::is_directory(work->views.back())) {
      std::fprintf(stderr, "soak: %s does not show %s\n", options.dirs[k].c_str(),
                   door_dir.c_str());
      return false;
    }
  }
  for (const auto& entry : fs::directory_iterator(options.sample)) {
    const std::string name = entry.path().filename().string();
    if (name == "DOOR.SYS") work->door_sys = read_file(entry.path().string());
    if (name == "ZTMENU.DAT" || entry.path().extension() == ".QUE") {
      fs::copy_file(entry.path(), door_dir / name);
    }
  }
  work->menu_before = read_fresh((door_dir / kMenuFileName).string());
  fs::current_path(door_dir);
  dos_reset_drives();
  if (work->door_sys.empty() || !find_targets(&work->quiz, &work->poll)) {
    std::fprintf(stderr, "soak: %s holds no DOOR.SYS, quiz and poll\n", options.sample.c_str());
    return false;
  }
  return true;
}

// Every session: its caller, its plan (drawn before anything runs) and, once
// it has run, what its caller saw.
struct Sessions {
  std::vector<std::string> names;
  std::vector<SessionPlan> plans;
  std::vector<SessionResult> results;
};

Sessions plan_sessions(const Options& options, const std::string& door, const Workplace& work) {
  std::mt19937 random(options.seed);
  Sessions sessions;
  sessions.plans.resize(static_cast<size_t>(options.sessions));
  sessions.names.resize(sessions.plans.size());
  sessions.results.resize(sessions.plans.size());
  for (size_t i = 0; i < sessions.plans.size(); ++i) {
    SessionPlan& plan = sessions.plans[i];
    char name[40];
    std::snprintf(name, sizeof name, "SOAK CALLER %04zu", i + 1);
    sessions.names[i] = name;
    plan.door = door;
    plan.door_dir = work.door_dir.string();
    plan.quiz_item = work.quiz.item;
    plan.poll_item = work.poll.item;
    plan.quiz_answers = answers_for(static_cast<int>(i), work.quiz);
    plan.poll_answers = answers_for(static_cast<int>(i), work.poll);
    if (static_cast<int>(random() % 100) < options.hang_up_percent) {
      plan.hang_up_after = static_cast<int>(random() % static_cast<unsigned>(session_keys(plan)));
      plan.hang_up_delay_us = static_cast<int>(random() % 20000);
      const int endings[] = {0, SIGHUP, SIGTERM};
      plan.hang_up_signal = endings[random() % 3];
    }
  }
  return sessions;
}

// One thread a node, each taking the next session until all have run, with
// ztsysop at work meanwhile when there is one; its rounds' result.
SysopResult run_sessions(const Options& options, const std::string& sysop, const Workplace& work,
                         Sessions* sessions) {
  std::atomic<size_t> next{0};
  auto node = [&](int n) {
    const std::string node_name = "NODE" + std::to_string(n);
    const fs::path& view = work.views[static_cast<size_t>(n - 1) % work.views.size()];
    fs::create_directories(view / node_name);
    write_lines((view / (node_name + ".CFG")).string(),
                {node_name, "Soak Board", "GAP", "reserved", "NONE"});
    const std::string clock = (work.nodes_dir / (node_name + ".clock")).string();
    std::ofstream(clock) << "1993-01-05 12:00:00\n";
    for (size_t i; (i = next++) < sessions->plans.size();) {
      std::vector<std::string> lines = split_lines(work.door_sys);
      lines.resize(std::max<size_t>(lines.size(), 52), "0");
      lines[0] = "COM1:";
      lines[3] = std::to_string(n);
      lines[9] = sessions->names[i];
      write_lines((view / node_name / "DOOR.SYS").string(), lines);
      SessionPlan plan = sessions->plans[i];
      plan.door_dir = view.string();
      plan.config = node_name + ".CFG";
      plan.screen_file = (work.nodes_dir / (node_name + ".screen")).string();
      plan.clock_file = options.real_clock ? "" : clock;
      sessions->results[i] = run_session(plan);
    }
  };
  std::atomic<bool> doors_done{false};
  SysopResult sysop_result;
  std::thread sysop_thread;
  if (!sysop.empty()) {
    const std::string quiz_questions = (work.door_dir / (work.quiz.disk + ".QUE")).string();
    fs::copy_file(quiz_questions, work.door_dir / kSysopQuestionFile);
    fs::create_directories(work.root / "sysop");
    const SysopPlan sysop_plan = {sysop, work.views.back().string(), work.door_dir.string(),
                                  work.menu_before, (work.root / "sysop").string()};
    sysop_thread =
        std::thread([&, sysop_plan] { sysop_result = run_sysop_rounds(sysop_plan, doors_done); });
  }
  std::vector<std::thread> threads;
  for (int n = 1; n <= options.doors; ++n) threads.emplace_back(node, n);
  for (std::thread& thread : threads) thread.join();
  doors_done = true;
  if (sysop_thread.joinable()) sysop_thread.join();
  return sysop_result;
}

struct Checked {
  std::string file;
  FileCounts counts;
};

// The caller file and the two response files, record by record.
std::vector<Checked> check_shared_files(const Workplace& work, const Sessions& sessions) {
  std::vector<SoakCaller> callers;
  for (size_t i = 0; i < sessions.plans.size(); ++i) {
    callers.push_back({sessions.names[i], &sessions.plans[i], &sessions.results[i]});
  }
  const fs::path& door_dir = work.door_dir;
  const std::string users = read_fresh((door_dir / "ZTUSERS.DAT").string());
  return {
      {"ZTUSERS.DAT", check_caller_file(users, callers)},
      {work.quiz.disk + ".RES",
       check_response_file(read_fresh((door_dir / (work.quiz.disk + ".RES")).string()), users,
                           callers, Taken::kQuiz)},
      {work.poll.disk + ".RES",
       check_response_file(read_fresh((door_dir / (work.poll.disk + ".RES")).string()), users,
                           callers, Taken::kPoll)},
  };
}

// What went wrong in each session, the totals, the sysop's rounds, the files'
// counts and the hang-up times; true when all is as it should be.
bool report(const Options& options, const std::string& sysop, const Workplace& work,
            const Sessions& sessions, const SysopResult& sysop_result,
            const std::vector<Checked>& checked) {
  const std::vector<SessionPlan>& plans = sessions.plans;
  int completed = 0, hung_up = 0, bad_exits = 0, broken = 0;
  std::map<int, std::vector<double>> latencies;  // by the ending's signal (0: the line closed)
  for (size_t i = 0; i < plans.size(); ++i) {
    const SessionResult& result = sessions.results[i];
    completed += result.completed ? 1 : 0;
    if (result.exit_code != 0) {
      ++bad_exits;
      std::printf("session %zu (%s): exit code %d (hang-up after key %d, signal %d)\n", i + 1,
                  sessions.names[i].c_str(), result.exit_code, plans[i].hang_up_after,
                  plans[i].hang_up_signal);
    }
    if (!result.failure.empty()) {
      ++broken;
      std::printf("session %zu (%s): %s\n", i + 1, sessions.names[i].c_str(),
                  result.failure.c_str());
    }
    if (plans[i].hang_up_after >= 0 && result.hang_up_ms >= 0) {
      ++hung_up;
      latencies[plans[i].hang_up_signal].push_back(result.hang_up_ms);
    }
  }
  std::printf(
      "%d doors, %d sessions: %d completed, %d hung up, %d scripts broken, %d exits not 0\n",
      options.doors, options.sessions, completed, hung_up, broken, bad_exits);
  const size_t mounts = work.views.size();
  if (mounts > 1) {
    std::printf("the door directory through %zu mounts, node n through mount (n - 1) mod %zu + 1\n",
                mounts, mounts);
  }
  bool clean = broken == 0 && bad_exits == 0;
  if (!sysop.empty()) {
    std::printf(
        "ztsysop through mount %zu: %d rounds of add and remove, %d failed, %d seen late"
        " through mount 1%s%s\n",
        mounts, sysop_result.rounds, sysop_result.failed, sysop_result.late,
        sysop_result.first.empty() ? "" : "; first: ", sysop_result.first.c_str());
    clean = clean && sysop_result.failed == 0;
  }
  for (const Checked& c : checked) {
    std::printf("%-12s %5d records: %d lost, %d doubled, %d torn, %d wrong owner\n", c.file.c_str(),
                c.counts.records, c.counts.lost, c.counts.doubled, c.counts.torn,
                c.counts.wrong_owner);
    clean = clean && c.counts.lost == 0 && c.counts.doubled == 0 && c.counts.torn == 0 &&
            c.counts.wrong_owner == 0;
  }
  for (const auto& [signo, times] : latencies) {
    std::printf("%-8s to exit, %3zu times: median %.1f ms, 95%% %.1f ms, worst %.1f ms\n",
                signo == SIGHUP    ? "SIGHUP"
                : signo == SIGTERM ? "SIGTERM"
                                   : "hang-up",
                times.size(), percentile(times, 0.5), percentile(times, 0.95),
                *std::max_element(times.begin(), times.end()));
  }
  return clean;
}

// The temporary directories removed, or with --keep named.
void clean_up(const Options& options, const Workplace& work) {
  fs::current_path(fs::temp_directory_path());
  if (options.keep) {
    std::printf("kept %s\n", work.root.c_str());
    if (work.shared_root != work.root) std::printf("kept %s\n", work.shared_root.c_str());
  } else {
    std::error_code ignored;
    fs::remove_all(work.root, ignored);
    fs::remove_all(work.shared_root, ignored);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: soak --door ZTDOOR --sample DIR [--doors N] [--sessions M (up to 9999)]"
                 " [--hang-ups PERCENT] [--seed S] [--real-clock] [--keep]"
                 " [--dirs A,B,...] [--sysop ZTSYSOP]\n");
    return 2;
  }
  const std::string door = fs::absolute(options.door).string();
  const std::string sysop = options.sysop.empty() ? "" : fs::absolute(options.sysop).string();
  Workplace work;
  if (!prepare_workplace(options, &work)) return 2;
  Sessions sessions = plan_sessions(options, door, work);
  const SysopResult sysop_result = run_sessions(options, sysop, work, &sessions);
  const std::vector<Checked> checked = check_shared_files(work, sessions);
  const bool clean = report(options, sysop, work, sessions, sysop_result, checked);
  clean_up(options, work);
  return clean ? 0 : 1;
}
