#include "door/selection_screen.h"

#include "common/blanks.h"
#include "common/question_file.h"
#include "common/record_file.h"
#include "comms/keys.h"
#include "comms/leave.h"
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
  RecordFile<MenuRecord> menu(kMenuFileName, RecordOpen::kReadOrCreate);
  if (n < 1 || n > menu.count()) return false;  // the menu shrank meanwhile
  CurrentMenu = menu.read(n);
  menu.close();
  CurrentTagLine.clear();
  const std::string name = SelectionFileName(CurrentMenu, ".QUE");
  if (!name.empty() && file_missing(name) == 0) {
    CurrentTagLine = QuestionFile(name).read_header().TagLine.text();
  }
  return true;
}

void show_unavailable() {
  ShowQuestionsMissing();
  press_any_key();
}

void bracket(const std::string& key, const std::string& rest) {
  put_coloured("\x1b[0;1;33m", "[");
  put_coloured("\x1b[0;1;31m", key);
  put_coloured("\x1b[0;1;33m", rest);
}

void run(void (*action)()) {
  if (action != nullptr) action();
}

}  // namespace

void ShowSelectionScreen(int16_t n) {
  // Drawn again after every answer: while the response file is unchanged its
  // scan is not read again.
  KeepResponseScans keep;
  for (;;) {
    new_lines(1);
    if (!load_selection(n)) {
      show_unavailable();
      return;
    }
    ResponseScan scan = ScanResponses(CurrentMenu);
    std::string tag = trim_blanks(CurrentTagLine);
    if (!tag.empty()) {
      put_ansi("\x1b[0;1;34m");
      print_line(tag, 0, 1);
    }
    put_coloured("\x1b[0;36m", "Selection : ");
    put_coloured("\x1b[0;1;37m", "#" + NumberText(n) + " ");
    put_coloured("\x1b[0;1;32m", CurrentMenu.MenuName.trimmed());
    put_coloured("\x1b[0;36m", "   Questions : ");
    put_ansi("\x1b[0;1;36m");
    print_line(NumberText(CurrentMenu.NumberOfQuestions), 0, 1);
    new_lines(1);
    ShowTimeLeft();
    put_coloured("\x1b[0;1;32m", "Z-T Door ");
    const bool may_take = scan.Responded == 0;
    const bool may_review = MayReview(scan);
    if (may_take) {
      bracket("T", std::string("]ake ") + (CurrentMenu.is_quiz() ? "Quiz" : "Poll"));
      if (SysopCaller) print_line(", ", 0, 0);
    }
    if (may_review) {
      bracket("S", "]cores Or [");
      put_coloured("\x1b[0;1;31m", "R");
      put_coloured("\x1b[0;1;33m", "]esults?");
    }
    put_coloured("\x1b[0;1;33m", " [");
    put_coloured("\x1b[0;1;31m", "Enter");
    put_coloured("\x1b[0;1;33m", "] = Quit : ");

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
