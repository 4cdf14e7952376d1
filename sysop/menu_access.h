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

// What a change says when the selection it was to change was removed
// meanwhile (by another ztsysop): nothing is written.
inline constexpr char kSelectionGone[] = "That Selection Is No Longer On The Menu...";

// Appends the record of a selection being added, under the menu's lock, unless
// its question file went on the menu meanwhile (another ztsysop added it):
// then false, after "That File Is Already Installed..." with the bell, held a
// moment, and nothing written.
bool AppendNewSelection(const MenuRecord& record);
