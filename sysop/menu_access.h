#pragma once

#include <vector>

#include "common/menu_file.h"

// The start of an operation that will write ZTMENU.DAT: the whole menu read
// through one open that can also write it. A menu the sysop cannot write (a
// read-only file or disk) is told at once, with the bell, held a moment, and
// false returned: the operation goes back to the main menu before a question
// is asked, instead of failing at its last step.
bool ReadMenuForChange(std::vector<MenuRecord>* menu);

// "ZTMENU.DAT Is Read-Only...", with the bell, held a moment.
void TellMenuIsReadOnly();
