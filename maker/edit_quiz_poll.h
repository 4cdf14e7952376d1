#pragma once

// The main menu's "E": picks a question file by name or from the list, may
// change its tag line, then shows each question in file order and lets the
// user change its lines, answers, correct letter and point value; a changed
// record is written back in place only when saved. Returns to the main menu.
void EditQuizPoll();
