#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"

// The selection the caller last opened, loaded by the selection screen for
// the screens it calls (taking, results, top ten), with its question file's
// tag line.
extern MenuRecord CurrentMenu;
extern std::string CurrentTagLine;

// The selection screen of menu number n: shows the selection, offers to take
// it or to see its scores and results, until the caller quits it.
void ShowSelectionScreen(int16_t n);

// What the T, S and R answers run, with the selection loaded in CurrentMenu.
// A null entry is an answer that does nothing (yet).
struct SelectionActions {
  void (*take)();     // TakeSelection
  void (*scores)();   // ShowTopTen
  void (*results)();  // ShowResults
};
extern SelectionActions selection_actions;
