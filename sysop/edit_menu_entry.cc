#include "sysop/edit_menu_entry.h"

#include <optional>
#include <string>
#include <vector>

#include "common/menu_change.h"
#include "common/menu_file.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "sysop/edit_questions.h"
#include "sysop/field_input.h"
#include "sysop/menu_access.h"
#include "sysop/menu_number.h"
#include "sysop/prompts.h"
#include "sysop/selection_setup.h"
#include "sysop/sysop_state.h"

namespace {

// Stores the first letter of each answer, a blank for an empty one, until the
// field holds "Y" or "N".
void ask_flag(const std::string& prompt, char& flag) {
  print_line();
  do {
    const std::string answer = field_input_upper(prompt);
    flag = answer.empty() ? ' ' : answer[0];
  } while (flag != 'Y' && flag != 'N');
}

void edit_menu_settings(int32_t n) {
  const std::string kind = CurrentMenu.Type == 'P' ? "Poll" : "Quiz";
  for (;;) {
    print_line();
    std::optional<std::string> name =
        AskMenuName("Enter " + kind + " Name As It Will Appear On The Menu [Enter] = No Change");
    if (!name) continue;
    if (!name->empty()) CurrentMenu.MenuName = *name;
    break;
  }
  if (CurrentMenu.Type == 'Q') {
    ask_flag("Show Correct Answers To Users? [Y/N] : ", CurrentMenu.ShowCorrectAnswers);
  }
  ask_flag("Will Correct Answers Be Worth Points? [Y/N] : ", CurrentMenu.PointValues);
  ask_flag("Will This Be A TIMED Quiz? [Y/N] : ", CurrentMenu.Timed);
  // Switching timing off keeps the seconds, unused, for switching it on again.
  if (CurrentMenu.Timed == 'Y') {
    print_line();
    CurrentMenu.SecondsPerQuestion = AskSeconds();
  }
  // Written where the selection stands under the lock: a removal made
  // meanwhile elsewhere may have moved it, or taken it away.
  MenuChange change(MenuChange::kInPlace);
  const int32_t at = change.find(upper_case(CurrentMenu.DiskName.trimmed()), n);
  if (at == 0) {
    warn(kSelectionGone);
    hold_message();
    return;
  }
  change.rewrite(at, CurrentMenu);
}

}  // namespace

void EditMenuEntry() {
  for (;;) {
    const int32_t n = PickSelection("Edit Z-T Door Selections",
                                    "Enter NUMBER Of Selection To Edit [Enter] = Abort : ");
    if (n == 0) return;
    // The opening for writing reads the record and says whether the menu can
    // be written; a read-only menu is opened again to be read, as it still
    // has questions that can be edited.
    std::vector<MenuRecord> menu;
    DosError error = kDosOk;
    const bool writable = read_whole_menu_for_change(&menu, &error);
    if (!writable) menu = read_whole_menu();
    if (n > static_cast<int32_t>(menu.size())) return;
    CurrentMenu = menu[static_cast<size_t>(n) - 1];
    print_line();
    if (ask_letter("Edit Menu Or Questions? [M/Q] : ", "MQ") == 'Q') {
      EditQuestions();
    } else if (!writable) {
      TellMenuIsReadOnly();
      return;
    } else {
      edit_menu_settings(n);
    }
    print_line();
    if (field_input_upper("Edit Another Menu Item? [y/N] : ") != "Y") return;
  }
}
