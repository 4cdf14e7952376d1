#include "soak_sysop.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/menu_file.h"
#include "soak_files.h"
#include "soak_session.h"

namespace {

constexpr std::chrono::seconds kRunLimit{30};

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
  return code == 0 ? "" : "ztsysop ended with " + std::to_string(code);
}

// The menu as the check's side sees it: the old records, and after an add the
// new one at the end.
std::string check_menu(const SysopPlan& plan, bool added) {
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
      return "the added menu record is not the one added";
    }
  }
  return "";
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
    std::string failure = run_sysop(plan, add);
    if (failure.empty()) failure = check_menu(plan, true);
    if (failure.empty()) failure = run_sysop(plan, remove);
    if (failure.empty()) failure = check_menu(plan, false);
    if (!failure.empty()) {
      ++result.failed;
      if (result.first.empty()) result.first = "round " + std::to_string(result.rounds) + ": " + failure;
      // Whatever the round left, the next one starts from the old menu.
      std::ofstream(plan.work_dir + "/" + kMenuFileName, std::ios::binary | std::ios::trunc)
          << plan.menu;
    }
  } while (!stop);
  return result;
}
