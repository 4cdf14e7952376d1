// ztsysop: keeps the door's menu at the local console, in the door's
// directory. No arguments.
#include "local/local_session.h"
#include "sysop/main_menu.h"

int main() {
  return run_local_program("ztsysop", [] { RunSysop(); });
}
