#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"

// The whole menu file as a table, one line per selection with every setting,
// from the current cursor position. Sets MenuCount, leaves CurrentMenu
// holding the last record listed, and leaves no file open.
void ShowMenuListing();

// The listing's line for selection `number`.
std::string MenuListingLine(int32_t number, const MenuRecord& record);
