#pragma once

#include <string>
#include <string_view>

// --help and --version, answered alike by the three programs: `usage` (each
// program keeps its own beside its main) or the version on standard output,
// exit code 0. True, with *exit_code set, when an argument asked for one of
// them; every other argument is left to the program. `program` is "ztdoor",
// "ztsysop" or "ztmaker".
bool answer_program_info(int argc, char** argv, const std::string& program, std::string_view usage,
                         int* exit_code);
