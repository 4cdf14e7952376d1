// ztmaker: writes and edits question files for quizzes and polls at the
// local console, in the current directory; with --import or --export, takes
// a question bank in or gives one out from a script instead.
#include "common/program_info.h"
#include "local/local_session.h"
#include "maker/maker_commands.h"
#include "maker/maker_usage.h"
#include "maker/run_maker.h"

int main(int argc, char** argv) {
  if (int code = 0; answer_program_info(argc, argv, "ztmaker", kMakerUsage, &code)) return code;
  if (argc > 1) return RunMakerCommand(argc, argv);
  return run_local_program("ztmaker", RunMaker);
}
