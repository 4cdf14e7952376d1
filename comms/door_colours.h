#pragma once

// The door's palette lives in common/, where the sysop's bulletins take the
// same bytes for the same screens.
#include "common/door_palette.h"  // IWYU pragma: export
