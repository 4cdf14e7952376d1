/*
 * Takes a selection number from the command line and removes that menu record without asking for
 * confirmation. A failed removal becomes a CommandFailure that names the menu file and the step
 * that failed; success prints nothing here.
 */
#include "sysop/remove_command.h"

#include "common/menu_file.h"
#include "local/command_line.h"
#include "sysop/menu_selection.h"

void RemoveCommand(CommandArguments& arguments) {
  const std::string number = arguments.word("remove: which selection? (ztsysop remove NUMBER)");
  arguments.finish();
  const int32_t n = SelectionNumber(number);
  switch (remove_menu_record(n)) {
    case MenuRemoval::kRemoved: return;
    case MenuRemoval::kDeleteFailed:
      throw CommandFailure(std::string(kMenuFileName) +
                           ": unable to delete the old menu file; the menu is unchanged");
    case MenuRemoval::kRenameFailed:
      throw CommandFailure(std::string(kMenuFileName) + ": unable to rename " + kMenuWorkFileName +
                           " over it; the menu is unchanged");
  }
}
