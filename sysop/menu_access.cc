/*
 * Reads the menu for a change and reports a failed read itself, so callers need only stop on
 * false.
 */
#include "sysop/menu_access.h"

#include "local/console_text.h"
#include "sysop/prompts.h"

bool ReadMenuForChange(std::vector<MenuRecord>* menu) {
  DosError error = kDosOk;
  if (read_whole_menu_for_change(menu, &error)) return true;
  TellMenuIsReadOnly();
  return false;
}

void TellMenuIsReadOnly() {
  warn("ZTMENU.DAT Is Read-Only...");
  hold_message();
}
