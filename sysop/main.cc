// ztsysop: keeps the door's menu at the local console, in the door's
// directory; with a command (list, add, remove, report) from a script instead.
#include "common/program_info.h"
#include "local/local_session.h"
#include "sysop/main_menu.h"
#include "sysop/sysop_commands.h"
#include "sysop/sysop_usage.h"

int main(int argc, char** argv) {
  if (int code = 0; answer_program_info(argc, argv, "ztsysop", kSysopUsage, &code)) return code;
  if (argc > 1) return RunSysopCommand(argc, argv);
  return run_local_program("ztsysop", [] { RunSysop(); });
}
