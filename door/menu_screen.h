#pragma once

// The menu of selections: header, then one coloured row per record of
// ZTMENU.DAT with the caller's answered mark, a "More?" question every 15
// rows. Sets MenuCount.
void ShowMenuHeader();
void ShowMenuScreen();
