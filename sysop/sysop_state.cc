/*
 * Defines the one copy of each buffer the operations share.
 */
#include "sysop/sysop_state.h"

MenuRecord CurrentMenu;
QuestionRecord CurrentQuestion;
QuestionFileHeader CurrentTagLine;
int32_t MenuCount = 0;
