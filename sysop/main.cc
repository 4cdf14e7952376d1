// ztsysop: keeps the door's menu at the local console, in the door's
// directory. No arguments.
#include "common/program_info.h"
#include "local/local_session.h"
#include "sysop/main_menu.h"

int main(int argc, char** argv) {
  if (int code = 0; answer_program_info(argc, argv, "ztsysop", &code)) return code;
  return run_local_program("ztsysop", [] { RunSysop(); });
}
