#include "door/selection_screen.h"

#include "common/blanks.h"
#include "common/question_file.h"
#include "common/record_file.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/prompts.h"
#include "door/response_scan.h"
#include "door/results.h"
#include "door/review_access.h"
#include "door/selection_questions.h"
#include "door/take_selection.h"
#include "door/top_ten.h"
#include "platform/dos/dos_file.h"

MenuRecord CurrentMenu;
std::string CurrentTagLine;

// Taking a selection, its top ten and its results hook in here.
SelectionActions selection_actions = {
    [] { TakeSelection(CurrentMenu); },
    [] { ShowTopTen(CurrentMenu); },
    [] { ShowResults(CurrentMenu); },
};

namespace {

// Loads menu record n and the tag line of its question file. Only a menu
// record that is gone is refused here; what a missing or short question file
// rules out (taking it) is refused by that answer alone, so the scores and the
// results stay open. A missing question file is not made: it has no tag line.
bool load_selection(int16_t n) {
  RecordFile<MenuRecord> menu = open_menu_for_reading();
  if (n < 1 || n > menu.count()) return false;  // the menu shrank meanwhile
  CurrentMenu = menu.read(n);
  menu.close();
  CurrentTagLine.clear();
  const std::string name = SelectionFileName(CurrentMenu, ".QUE");
  if (!name.empty() && dos_file_exists(name)) {
    CurrentTagLine = QuestionFile(name).read_header().TagLine.text();
  }
  return true;
}

void show_unavailable() {
  ShowQuestionsMissing();
  press_any_key();
}

void run(void (*action)()) {
  if (action != nullptr) action();
}

}  // namespace

void ShowSelectionScreen(int16_t n) {
  // Drawn again after every answer: while the response file is unchanged its
  // scan is not read again.
  KeepResponseScans keep;
  std::string disk_name;
  for (;;) {
    new_lines(1);
    if (!load_selection(n)) {
      show_unavailable();
      return;
    }
    // Read again after each answer by its number: a selection before it
    // removed meanwhile moves another one into that number, whose tag line,
    // prompt and top ten are not the caller's.
    if (disk_name.empty()) {
      disk_name = CurrentMenu.DiskName.text();
    } else if (CurrentMenu.DiskName.text() != disk_name) {
      show_unavailable();
      return;
    }
    ResponseScan scan = ScanResponses(CurrentMenu);
    std::string tag = trim_blanks(CurrentTagLine);
    if (!tag.empty()) {
      put_ansi(ansi::kLightBlue);
      print_line(tag, 0, 1);
    }
    put_coloured(ansi::kCyan, "Selection : ");
    put_coloured(ansi::kWhite, "#" + NumberText(n) + " ");
    put_coloured(ansi::kLightGreen, CurrentMenu.MenuName.trimmed());
    put_coloured(ansi::kCyan, "   Questions : ");
    put_ansi(ansi::kLightCyan);
    print_line(NumberText(CurrentMenu.NumberOfQuestions), 0, 1);
    new_lines(1);
    ShowTimeLeft();
    put_coloured(ansi::kLightGreen, "Z-T Door ");
    const bool may_take = scan.Responded == 0;
    const bool may_review = MayReview(scan);
    if (may_take) {
      put_prompt_keys({"[", "T", std::string("]ake ") + (CurrentMenu.is_quiz() ? "Quiz" : "Poll")});
      if (SysopCaller) print_line(", ", 0, 0);
    }
    if (may_review) {
      put_prompt_keys({"[", "S", "]cores Or [", "R", "]esults?"});
    }
    put_prompt_keys({" [", "Enter", "] = Quit : "});

    std::string answer = ReadCommand(1);
    if (answer == "T") {
      if (may_take) run(selection_actions.take);
    } else if (answer == "S") {
      if (may_review) run(selection_actions.scores);
    } else if (answer == "R") {
      if (may_review) run(selection_actions.results);
    } else if (answer == "Q" || answer.empty()) {
      new_lines(1);
      return;
    } else {
      ShowNotice("Invalid Command...");
    }
  }
}
