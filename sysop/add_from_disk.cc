#include "sysop/add_from_disk.h"

#include <optional>
#include <string>
#include <vector>

#include "common/file_utils.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "local/console_text.h"
#include "local/dos_base_name.h"
#include "local/question_files.h"
#include "sysop/field_input.h"
#include "sysop/menu_access.h"
#include "sysop/prompts.h"
#include "sysop/selection_setup.h"
#include "sysop/sysop_state.h"

namespace {

constexpr int kMessageRow = 22;
constexpr int kPromptRow = 23;
// The file list: 13 names to a column from row 8, and a column every 15
// characters for as many as fit: further down, names would run into the
// message and prompt rows and then off the screen.
constexpr int kListRow = 8;
constexpr int kListRows = 13;
constexpr int kListColumnWidth = 15;
constexpr int kListColumns = 5;

// A refused name: the message on row 22 until the sysop presses Enter.
void refuse(const std::string& message) {
  locate(kMessageRow, 1);
  bell();
  print(message);
  field_input("");
  clear_row(kMessageRow);
}

// Lists the question files beside the prompt, by name, a screenful of
// columns at a time; false when there are none.
bool list_question_files() {
  locate(5, 1);
  print_line("List Of Question Files On Disk:");
  print_line();
  const std::vector<NameSlot> names = sorted_question_files();
  if (names.empty()) {
    print_line("No Question Files Found...");
    hold_message();
    return false;
  }
  constexpr size_t kPerScreen = kListRows * kListColumns;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0 && i % kPerScreen == 0) {
      // More than the screen holds: the next names over the same rows.
      locate(kMessageRow - 1, 1);
      press_any_key();
      for (int row = kListRow; row <= kMessageRow; ++row) clear_row(row);
    }
    const int at = static_cast<int>(i % kPerScreen);
    const int column = at / kListRows;
    locate(kListRow + at % kListRows, 1 + column * kListColumnWidth);
    print(names[i].text());
  }
  return true;
}

bool installed(const std::vector<MenuRecord>& menu, const std::string& base_name) {
  for (const MenuRecord& record : menu) {
    if (names_selection(record, base_name)) return true;
  }
  return false;
}

// The base name of a question file on disk that is not on the menu yet, or ""
// when the sysop leaves.
std::string ask_question_file(const std::vector<MenuRecord>& menu) {
  for (;;) {
    clear_row(kPromptRow);
    locate(kPromptRow, 1);
    std::string name =
        field_input_upper("Enter Filename (NO EXTENSION) [?=List] [Enter] = Abort : ");
    if (name == "?") {
      if (!list_question_files()) return "";
      continue;
    }
    if (name.empty()) return "";
    // A name with an extension names NAME.EXT.QUE, which no DOS file can be.
    if (name.find('.') != std::string::npos) {
      refuse("File Not Found...Hit [Enter] To Continue");
      continue;
    }
    if (!fits_dos_base_name(name)) {
      refuse("Not A Valid DOS Filename...Hit [Enter] To Continue");
      continue;
    }
    if (fu_file_exists(name + ".QUE") == 0) {
      refuse("File Not Found...Hit [Enter] To Continue");
      continue;
    }
    if (installed(menu, name)) {
      refuse("That File Is Already Installed...Hit [Enter] To Continue");
      continue;
    }
    return name;
  }
}

}  // namespace

void AddFromDisk() {
  for (;;) {
    cls();
    print_line(centred("Adding PRE-DEFINED Selections To The Menu"));
    print_line();
    // The menu is read once for the whole addition: its count here, its names
    // for the check of each typed name. The record is appended under the
    // file's lock at the end, as number count + 1 of the file as it is then.
    std::vector<MenuRecord> menu;
    if (!ReadMenuForChange(&menu)) return;
    print_line("Adding Selection #" + number_text(static_cast<int32_t>(menu.size()) + 1));
    const std::string base_name = ask_question_file(menu);
    if (base_name.empty()) return;

    SelectionSetup setup;
    setup.base_name = base_name;
    {
      QuestionFile que(base_name + ".QUE");
      CurrentQuestion = TakeUpQuestionFile(que, setup);
      CurrentTagLine = que.read_header();
    }
    if (DeleteStaleResponses(base_name) != 0) {
      print_line();
      print_line("Unable To Delete File...");
      hold_message();
      return;
    }

    for (;;) {
      cls();
      std::optional<std::string> name =
          AskMenuName("Enter " + setup.kind() + " Name As It Will Appear On The Menu");
      if (name && !name->empty()) {
        setup.menu_name = *name;
        break;
      }
      // The screen is cleared for the name again: the warning stays a moment.
      if (!name) hold_message();
    }
    if (setup.type == 'Q') AskQuizSettings(setup, false);

    print_line();
    print_line("                 Type : " + setup.kind());
    print_line("            Menu Name : " + setup.menu_name);
    print_line("            Disk Name : " + base_name + ".QUE");
    print_line("  Number Of Questions : " + number_text(setup.questions));
    if (setup.type == 'Q') {
      print_line("Show Correct Answers? : " + std::string(1, setup.show));
      print_line("        Point Values? : " + std::string(1, setup.points));
      print_line("               Timed? : " + std::string(1, setup.timed));
      print_line(" Seconds Per Question : " + number_text(setup.seconds));
    }
    print_line();
    const char save = ask_letter("Save This To Menu File? [Y/N] [R] = Re-enter : ", "YNR");
    if (save == 'R') continue;
    if (save == 'N') return;
    CurrentMenu = setup.menu_record();
    if (!AppendNewSelection(CurrentMenu)) return;

    print_line();
    if (answers_no(field_input_upper("Add Another PRE-DEFINED Poll/Quiz? [Y/n] : "))) return;
  }
}
