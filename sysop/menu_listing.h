#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"

// The whole menu file as a table, one line per selection with every setting,
// from the current cursor position, pausing with "Press Any Key To Continue"
// after each screenful. Sets MenuCount, leaves CurrentMenu holding the last
// record listed, and leaves no file open; the file is read once, whole.
void ShowMenuListing();

// The listing's line for selection `number`.
std::string MenuListingLine(int32_t number, const MenuRecord& record);
