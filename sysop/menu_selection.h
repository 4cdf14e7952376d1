#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"

// The menu number a command names, checked against the menu now: a failure
// naming ZTMENU.DAT when it is no selection there.
int32_t SelectionNumber(const std::string& text);
// The same against a menu of `count` selections (one read under its lock).
int32_t SelectionNumber(const std::string& text, int32_t count);
