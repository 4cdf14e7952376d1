/*
 * Answers --help and --version for the programs from one table of usage texts. A program passes
 * its arguments and its own name to answer_program_info, which prints the answer and hands back an
 * exit code, or returns false so that the program carries on.
 */
#include "common/program_info.h"

#include <cstdio>
#include <string_view>

#ifndef ZT_VERSION
// Stands in when the build defines no version; --version then prints, for example, "ztdoor
// unknown".
#define ZT_VERSION "unknown"
#endif

namespace {

struct Usage {
  const char* program;
  const char* text;
};

const Usage kUsages[] = {
    {"ztdoor",
     "Usage: ztdoor CONFIG-FILE\n"
     "       ztdoor --watch PATH\n"
     "       ztdoor --help | --version\n"
     "The quiz and poll door a BBS runs for one caller, in the door's directory.\n"
     "CONFIG-FILE: the drop file's directory, the BBS name, the BBS type (GAP WC3 PCB SF\n"
     "WWIV RBBS DOOR32), a reserved line, the COM3/COM4 interrupt line or NONE, and its\n"
     "base address.\n"
     "Settings: ZTDOOR_COM1..ZTDOOR_COM4 (a tty path, tcp:HOST:PORT, connect:HOST:PORT,\n"
     "fd:N or stdio; options ,raw ,telnet ,utf8 ,base=HEX ,irq=N), ZT_DRIVE_C.. (the\n"
     "directory of a DOS drive letter), ZT_CONSOLE (terminal or headless), ZT_SHELL,\n"
     "ZT_WATCH (a socket serving the local screen; %n is the node).\n"
     "--watch PATH: that screen and the sysop's keys on this terminal; Ctrl-] detaches.\n"
     "See ztdoor(1).\n"},
    {"ztsysop",
     "Usage: ztsysop\n"
     "       ztsysop list [--json]\n"
     "       ztsysop add NAME --title TEXT [--hide-answers] [--timed SECONDS]\n"
     "       ztsysop remove NUMBER\n"
     "       ztsysop report NUMBER [--format text|csv|json|html] [--output FILE]\n"
     "       ztsysop --help | --version\n"
     "Keeps the door's menu of quizzes and polls (ZTMENU.DAT) in the current\n"
     "directory: add, remove, edit and list selections at the console, or from a\n"
     "script with a command; report publishes a selection's results.\n"
     "Settings: ZT_CONSOLE (terminal or headless).\n"
     "See ztsysop(1).\n"},
    {"ztmaker",
     "Usage: ztmaker\n"
     "       ztmaker --import FILE [--name NAME] [--poll] [--points N] [--tag TEXT]\n"
     "               [--seed N]\n"
     "       ztmaker --export NAME\n"
     "       ztmaker --help | --version\n"
     "Writes and edits the question files (.QUE) of quizzes and polls in the current\n"
     "directory; --import takes a question bank (Aiken text or Open Trivia DB JSON)\n"
     "in, --export gives a file out as Aiken text.\n"
     "Settings: ZT_CONSOLE (terminal or headless).\n"
     "See ztmaker(1).\n"},
};

}  // namespace

std::string program_usage(const std::string& program) {
  for (const Usage& usage : kUsages) {
    // The std::string on the left makes this a comparison of the text, not of pointers.
    if (program == usage.program) return usage.text;
  }
  // A name not in the table still gets a minimal usage line, so the result is never empty.
  return "Usage: " + program + "\n";
}

// The first of the two options found decides, and later arguments are not looked at. *exit_code is
// written only when the result is true.
bool answer_program_info(int argc, char** argv, const std::string& program, int* exit_code) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string text;
    if (arg == "--help") {
      text = program_usage(program);
    } else if (arg == "--version") {
      text = program + " " + ZT_VERSION + "\n";
    } else {
      // Other arguments are passed over, not rejected, so "ztsysop list --help" still prints the
      // usage.
      continue;
    }
    // Written with fputs because the text is no format string: the ztdoor usage contains "%n".
    // Output is buffered, so a failed write may show only at the flush, whose result sets the exit
    // code.
    std::fputs(text.c_str(), stdout);
    *exit_code = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
  }
  return false;
}
