#pragma once

#include <cstdint>

#include "common/menu_file.h"
#include "common/question_file.h"

// The buffers the utility's operations share: they hold the current selection
// between the steps of one operation. Every file is closed again before the
// main menu comes back.
extern MenuRecord CurrentMenu;          // read from, appended to or rewritten in ZTMENU.DAT
extern QuestionRecord CurrentQuestion;  // the question being entered or edited
extern QuestionFileHeader CurrentTagLine;
extern int32_t MenuCount;  // records the last listing found; removal and editing check against it
