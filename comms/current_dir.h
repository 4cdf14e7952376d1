#pragma once

#include <string>

// The current drive and directory as one text, saved around the sysop's shell
// and restored after it.

// "C:\DOOR\QUIZ" (the root is "C:\"); empty when DOS reports an error.
std::string get_current_dir();
// Makes the drive of dir current (A: when dir has no usable letter) and changes
// to dir there.
void set_current_dir(const std::string& dir);
