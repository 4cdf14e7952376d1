#pragma once

#include <string>

// --help and --version, answered alike by the three programs: a short usage
// or the version on standard output, exit code 0. True, with *exit_code set,
// when an argument asked for one of them; every other argument is left to the
// program. `program` is "ztdoor", "ztsysop" or "ztmaker".
bool answer_program_info(int argc, char** argv, const std::string& program, int* exit_code);

// The usage text of a program, as --help prints it.
std::string program_usage(const std::string& program);
