#include "soak_sysop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/blanks.h"
#include "common/menu_file.h"
#include "soak_files.h"
#include "soak_session.h"

namespace {

constexpr std::chrono::seconds kRunLimit{30};
// How long another client may go on showing the menu as it was: a network
// file system's client keeps a name's file for a while (GlusterFS's FUSE
// mount a second by default).
constexpr std::chrono::milliseconds kSettleLimit{3000};

std::string added_menu_name() { return "Soak Sysop Selection"; }

// One ztsysop run with `keys` typed at its console; empty when it ended with 0.
std::string run_sysop(const SysopPlan& plan, const std::string& keys) {
  const std::string keys_file = plan.scratch + "/sysop.keys";
  std::ofstream(keys_file, std::ios::binary | std::ios::trunc) << keys;
  const pid_t pid = spawn_program(plan.sysop, {}, plan.work_dir,
                                  {"ZT_CONSOLE=headless", "ZT_KEYS=" + keys_file,
                                   "ZT_SCREEN=" + plan.scratch + "/sysop.screen"});
  if (pid < 0) return "ztsysop did not start";
  const int code = wait_program(pid, kRunLimit);
  if (code == 0) return "";
  // What ended it, from the foot of its screen.
  std::string why;
  std::ifstream screen(plan.scratch + "/sysop.screen", std::ios::binary);
  for (std::string line; std::getline(screen, line);) {
    if (line.find("error") != std::string::npos) why = trim_trailing_blanks(line);
  }
  return "ztsysop ended with " + std::to_string(code) + (why.empty() ? "" : " (" + why + ")");
}

// The menu as the check's side sees it: the old records, and after an add the
// new one at the end.
std::string menu_problem(const SysopPlan& plan, bool added) {
  const std::string now = read_fresh(plan.check_dir + "/" + kMenuFileName);
  const size_t old_size = plan.menu.size();
  if (now.size() != old_size + (added ? MenuRecord::kSize : 0) ||
      now.compare(0, old_size, plan.menu) != 0) {
    return std::string(added ? "after an add" : "after a removal") + " the menu holds " +
           std::to_string(now.size()) + " bytes, not the old records" +
           (added ? " and one more" : "");
  }
  if (added) {
    const MenuRecord record = MenuRecord::from_bytes(now.substr(old_size));
    if (record.MenuName.trimmed() != added_menu_name() ||
        record.question_file_name() != kSysopQuestionFile) {
      std::string shown;
      for (unsigned char c : now.substr(old_size, 12)) shown += c >= 32 && c < 127 ? c : '.';
      return "the added menu record is not the one added: \"" + shown + "\"";
    }
  }
  return "";
}

// The menu checked until it is right or kSettleLimit has passed; *late when
// it was right only after a wait.
std::string check_menu(const SysopPlan& plan, bool added, bool* late) {
  const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
  std::string problem;
  while (!(problem = menu_problem(plan, added)).empty() &&
         std::chrono::steady_clock::now() < deadline) {
    *late = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return problem;
}

}  // namespace

SysopResult run_sysop_rounds(const SysopPlan& plan, const std::atomic<bool>& stop) {
  SysopResult result;
  const std::string base(kSysopQuestionFile, std::string(kSysopQuestionFile).find('.'));
  const std::string add = "A\nD\n" + base + "\n" + added_menu_name() + "\nn\nn\ny\nn\nQ\n";
  const std::string remove =
      "D\n" + std::to_string(plan.menu.size() / MenuRecord::kSize + 1) + "\ny\ny\n Q\n";
  do {
    ++result.rounds;
    bool late = false;
    std::string failure = run_sysop(plan, add);
    if (failure.empty()) failure = check_menu(plan, true, &late);
    if (failure.empty()) failure = run_sysop(plan, remove);
    if (failure.empty()) failure = check_menu(plan, false, &late);
    if (late) ++result.late;
    if (!failure.empty()) {
      ++result.failed;
      if (result.first.empty()) {
        result.first = "round " + std::to_string(result.rounds) + ": " + failure;
      }
      // Whatever the round left, the next one starts from the old menu, put
      // in place in one step as ztsysop does.
      const std::string menu = plan.work_dir + "/" + kMenuFileName;
      std::ofstream(menu + ".new", std::ios::binary | std::ios::trunc) << plan.menu;
      std::filesystem::rename(menu + ".new", menu);
    }
  } while (!stop);
  return result;
}
