#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"

// The menu number a command names, checked against the menu now: a failure
// naming ZTMENU.DAT when it is no selection there.
int32_t SelectionNumber(const std::string& text);
