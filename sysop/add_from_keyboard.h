#pragma once

// Creates new selections at the keyboard, one after the other: the menu
// record is appended first, then the question file is made with its tag line
// and each question as it is entered.
void AddFromKeyboard();
