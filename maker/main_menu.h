#pragma once

#include <string>

// Draws the main menu, reads a command and returns it upper-cased; never empty.
std::string MainMenu();
