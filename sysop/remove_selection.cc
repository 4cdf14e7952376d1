#include "sysop/remove_selection.h"

#include <string>
#include <vector>

#include "common/menu_change.h"
#include "common/menu_file.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "sysop/field_input.h"
#include "sysop/menu_access.h"
#include "sysop/menu_number.h"
#include "sysop/sysop_state.h"

void RemoveSelection() {
  const int32_t n = PickSelection("Delete A Selection From The Z-T Door Menu",
                                  "Enter NUMBER Of Selection To Delete [Enter] = Abort : ");
  if (n == 0) return;
  // Counted again, in the same read as the record: it must still be there.
  const std::vector<MenuRecord> menu = read_whole_menu();
  if (n > static_cast<int32_t>(menu.size())) return;
  CurrentMenu = menu[static_cast<size_t>(n) - 1];
  print_line();
  print_line(std::string("               Type: ") + (CurrentMenu.is_quiz() ? "Quiz" : "Poll"));
  print_line("          Menu Name: " + CurrentMenu.MenuName.text());
  print_line("          Disk Name: " + CurrentMenu.question_file_name());
  print_line("Number Of Questions: " + number_text(CurrentMenu.NumberOfQuestions));
  print_line();
  if (field_input_upper("Delete This Selection? [y/N] : ") != "Y") return;
  print_line();
  if (field_input_upper("Are You Sure? [y/N] : ") != "Y") return;

  // The selection shown, wherever it stands under the lock: a removal made
  // meanwhile elsewhere may have moved it, or taken it away.
  const MenuRemoval outcome = [&] {
    MenuChange change(MenuChange::kReplace);
    const int32_t at = change.find(upper_case(CurrentMenu.DiskName.trimmed()), n);
    return at == 0 ? MenuRemoval::kGone : change.remove(at);
  }();
  print_line();
  switch (outcome) {
    case MenuRemoval::kDeleteFailed: print_line("Unable To Delete Old Menu File..."); break;
    case MenuRemoval::kRenameFailed: print_line("Unable To Rename Menu File..."); break;
    case MenuRemoval::kRemoved: print_line("Selection Deleted..."); break;
    case MenuRemoval::kGone: print_line(kSelectionGone); break;
  }
  press_any_key();
}
