#pragma once

// Walks through the tag line and the questions of the selection in
// CurrentMenu, one screen each, and writes back in place what the sysop
// changes and confirms.
void EditQuestions();
