#include "sysop/remove_command.h"

#include "common/menu_change.h"
#include "common/menu_file.h"
#include "local/command_line.h"
#include "local/write_access.h"
#include "sysop/menu_selection.h"

void RemoveCommand(CommandArguments& arguments) {
  const std::string number = arguments.word("remove: which selection? (ztsysop remove NUMBER)");
  arguments.finish();
  // The new menu is made beside the old one.
  RequireWritableDirectory();
  // The number is the one the menu has under the lock: two removals at once
  // remove two selections, the second from the menu the first left.
  MenuChange change(MenuChange::kReplace);
  const int32_t n = SelectionNumber(number, change.count());
  switch (change.remove(n)) {
    case MenuRemoval::kRemoved:
    case MenuRemoval::kGone: return;
    case MenuRemoval::kDeleteFailed:
      throw CommandFailure(std::string(kMenuFileName) +
                           ": unable to delete the old menu file; the menu is unchanged");
    case MenuRemoval::kRenameFailed:
      throw CommandFailure(std::string(kMenuFileName) + ": unable to rename " + kMenuWorkFileName +
                           " over it; the menu is unchanged");
  }
}
