#pragma once

#include <string>

// One round of the main loop: the menu, the command prompt, the caller's
// command and what it does.
void RunMainMenu();
// What a command typed at the main prompt does (already read, upper-cased).
void RunCommand(const std::string& command);
