#pragma once

#include <string>

// The utility's start and its main menu: the boxed menu, the choice read
// under it, and the operation it names, until "Q".
void RunSysop();

// Draws the main menu and reads a choice (asked again in place while it is
// empty); the whole answer in upper case.
std::string MainMenuChoice();

// "A": where the new selection comes from, disk or keyboard.
void AddNewSelection();
