#pragma once

// Puts question files already in the door's directory on the menu, one after
// the other: the kind, the points flag and the number of questions come from
// the file; the sysop gives the menu name and the quiz settings.
void AddFromDisk();
