#pragma once

#include <cstdint>
#include <string>

// Reads a menu number by field input after `prompt`: the typed value with any
// fraction dropped. 0 when it is not a selection of the listing just shown
// (below 1, above MenuCount, empty or not a number).
int32_t AskMenuNumber(const std::string& prompt);

// The start of removing and editing: a cleared screen with `heading`, the
// menu listing and, unless the menu is empty (then a key is waited for), the
// menu number read after `prompt`. 0 when there is none to work on. The
// caller reads the menu again: the selection must still be there.
int32_t PickSelection(const std::string& heading, const std::string& prompt);
