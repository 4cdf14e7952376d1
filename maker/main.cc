// ztmaker: writes and edits question files for quizzes and polls at the
// local console, in the current directory. No arguments.
#include "local/local_session.h"
#include "maker/run_maker.h"

int main() { return run_local_program("ztmaker", RunMaker); }
