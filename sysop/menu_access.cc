/*
 * Guards changes to the menu file: when it cannot be opened for change, or the question file is
 * already listed, the sysop is told and the caller gets false.
 */
#include "sysop/menu_access.h"

#include "common/menu_change.h"
#include "common/upper_case.h"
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

bool AppendNewSelection(const MenuRecord& record) {
  MenuChange change(MenuChange::kInPlace);
  // Looked up through the same MenuChange that appends, so check and write belong to one change.
  if (change.find(upper_case(record.DiskName.trimmed())) != 0) {
    warn("That File Is Already Installed...");
    hold_message();
    return false;
  }
  change.append(record);
  return true;
}
