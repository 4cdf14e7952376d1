/*
 * Answers the first --help or --version among the arguments; true tells the caller to stop with
 * *exit_code.
 */
#include "common/program_info.h"

#include <cstdio>

#ifndef ZT_VERSION
#define ZT_VERSION "unknown"
#endif

bool answer_program_info(int argc, char** argv, const std::string& program, std::string_view usage,
                         int* exit_code) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string text;
    if (arg == "--help") {
      text = usage;
    } else if (arg == "--version") {
      text = program + " " + ZT_VERSION + "\n";
    } else {
      continue;
    }
    // Flushed here so that a write failing at that point gives exit code 1.
    std::fputs(text.c_str(), stdout);
    *exit_code = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
  }
  return false;
}
