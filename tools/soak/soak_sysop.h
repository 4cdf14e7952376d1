#pragma once

#include <atomic>
#include <string>

// The sysop at work while the doors run: ztsysop adds a selection from disk
// to the menu and removes it again, round after round, each round checked on
// the menu file as another node sees it.
struct SysopPlan {
  std::string sysop;      // the ztsysop program
  std::string work_dir;   // the door directory as ztsysop reaches it
  std::string check_dir;  // the same directory as the check reads it
  std::string menu;       // ZTMENU.DAT as it was before the soak
  std::string scratch;    // a private directory for key scripts and screens
};

struct SysopResult {
  int rounds = 0;
  int failed = 0;     // rounds whose run failed or left the menu wrong
  int late = 0;       // rounds whose menu the check's side showed only after a wait
  std::string first;  // what went wrong first
};

// The name of the question file the rounds add; the caller copies it in first.
inline constexpr char kSysopQuestionFile[] = "SOAKSYS.QUE";

// Rounds until `stop` is set (at least one).
SysopResult run_sysop_rounds(const SysopPlan& plan, const std::atomic<bool>& stop);
