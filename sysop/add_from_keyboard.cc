/*
 * Asks the sysop for a new poll or quiz and stores it in two steps. The first collects the
 * settings in a SelectionSetup, turns them into CurrentMenu and appends that to the menu; the
 * second writes the question file, taking its name, the kind and the number of questions from
 * CurrentMenu. The second step must therefore follow a successful append. An abort in either step
 * ends the whole run, without the offer to add another.
 */
#include "sysop/add_from_keyboard.h"

#include <optional>
#include <string>
#include <vector>

#include "common/basic_number.h"
#include "common/file_utils.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "local/dos_base_name.h"
#include "local/typed_number.h"
#include "platform/dos/dos_file.h"
#include "sysop/field_input.h"
#include "sysop/menu_access.h"
#include "sysop/new_question.h"
#include "sysop/prompts.h"
#include "sysop/selection_setup.h"
#include "sysop/sysop_state.h"

namespace {

constexpr size_t kTagLineMax = 79;

// The kind of the new selection: "Q" or "P", or 0 when the sysop leaves.
char ask_type() {
  for (;;) {
    print_line();
    const std::string answer = field_input_upper("Is This A Poll Or Quiz? [P/Q] : ");
    if (answer.empty()) return 0;
    if (answer == "P" || answer == "Q") return answer[0];
    warn("Enter 'P' For Poll - 'Q' For Quiz");
  }
}

// A base name whose question file does not exist yet, or "" to leave.
std::string ask_new_base_name() {
  for (;;) {
    print_line();
    print_line("Enter DOS Filename (NO EXTENSION) For This Selection");
    std::string name = field_input_upper("--> ");
    if (name.empty()) return "";
    bool refused = false;
    if (name.find('.') != std::string::npos) {
      warn("No Extension, Please...");
      refused = true;
    }
    if (name.size() > 8) {
      warn("8 Characters Maximum...");
      refused = true;
    }
    // A dot or a ninth character would fail this check too, so it runs only when neither was
    // found. Both of those warnings can appear for one name: LONGNAME1.X gets the two, but not
    // this one.
    if (!refused && !fits_dos_base_name(name)) {
      warn("Not A Valid DOS Filename...");
      refused = true;
    }
    if (refused) continue;
    if (fu_file_exists(name + ".QUE") != 0) {
      warn("That File Already Exists!");
      continue;
    }
    return name;
  }
}

int32_t ask_question_count() {
  for (;;) {
    print_line();
    const std::string range = "1-" + std::to_string(kMaxQuestions);
    const double count = typed_value(field_input("How Many Questions? [" + range + "] : "));
    // The range is tested on the value as typed, before its fraction is dropped: with a limit of
    // 50, 50.5 is refused rather than taken as 50. The test also keeps the cast within int32_t.
    if (count >= 1 && count <= kMaxQuestions) return static_cast<int32_t>(drop_fraction(count));
    warn("Enter " + range + " Only, Please...");
  }
}

void show_summary(const SelectionSetup& setup) {
  print_line();
  print_line("                Type : " + setup.kind());
  print_line("           Menu Name : " + setup.menu_name);
  print_line("           Disk Name : " + setup.base_name + ".QUE");
  print_line(" Number Of Questions : " + number_text(setup.questions));
  // A poll is never asked for these settings, so its summary leaves them out.
  if (setup.type == 'Q') {
    print_line("Show Correct Answers : " + std::string(1, setup.show));
    print_line("       Point Values? : " + std::string(1, setup.points));
    print_line("              Timed? : " + std::string(1, setup.timed));
    print_line("Seconds Per Question : " + number_text(setup.seconds));
  }
  print_line();
}

// Everything up to the saved menu record; false when the sysop leaves
// without saving.
bool set_up_selection() {
  // Only the answer R comes round again. It starts from a fresh SelectionSetup and a new read of
  // the menu, so no earlier answer is carried over and the number shown follows the current count.
  for (;;) {
    cls();
    print_line(centred("Adding A NEW Selection To The Menu"));
    print_line();
    // One read of the menu for its count; the record is appended under the
    // file's lock once saved.
    std::vector<MenuRecord> menu;
    if (!ReadMenuForChange(&menu)) return false;
    print_line("Adding Selection #" + number_text(static_cast<int32_t>(menu.size()) + 1));
    SelectionSetup setup;
    setup.type = ask_type();
    if (setup.type == 0) return false;
    for (;;) {
      print_line();
      std::optional<std::string> name =
          AskMenuName("Enter " + setup.kind() + " Name As It Will Appear On The Menu");
      // No value means the name was not accepted and is asked for again; an empty one means the
      // sysop leaves.
      if (!name) continue;
      if (name->empty()) return false;
      setup.menu_name = *name;
      break;
    }
    setup.base_name = ask_new_base_name();
    if (setup.base_name.empty()) return false;
    // A response file of that name holds answers to other questions.
    const std::string responses = setup.base_name + ".RES";
    // The deletion is tried only when the file is there, so a missing one, the usual case, is not
    // handed to check_dos as an error.
    if (fu_file_exists(responses) != 0) check_dos(dos_delete(responses), responses);
    setup.questions = ask_question_count();
    if (setup.type == 'Q') AskQuizSettings(setup, true);
    show_summary(setup);
    const char save = ask_letter("Save This To Menu File? [Y/N] [R] = Re-enter : ", "YNR");
    if (save == 'R') continue;
    if (save == 'N') return false;
    // Set before the append because enter_question_file works from this global, not from the local
    // setup.
    CurrentMenu = setup.menu_record();
    return AppendNewSelection(CurrentMenu);
  }
}

// The tag line and the questions of the selection just saved; false when the
// sysop stopped the question entry.
bool enter_question_file() {
  print_line();
  print_line("Enter Your Tag Line [79 Characters Max]");
  print_line();
  const std::string tag = line_input("");
  // A tag line of 79 characters is kept; one of 80 is stored as empty, not cut to fit.
  CurrentTagLine.TagLine = tag.size() <= kTagLineMax ? tag : std::string();
  QuestionFile que = QuestionFile::create(CurrentMenu.question_file_name(), CurrentTagLine);
  for (int32_t q = 1; q <= CurrentMenu.NumberOfQuestions; ++q) {
    // The question is passed on through CurrentQuestion, which the append below takes. Each one is
    // added before the next is asked for, so stopping at the third leaves the first two in the
    // file.
    if (!NewQuestionEntry(q, CurrentMenu.Type)) return false;
    que.append_record(CurrentQuestion);
  }
  return true;
}

}  // namespace

void AddFromKeyboard() {
  for (;;) {
    if (!set_up_selection()) return;
    if (!enter_question_file()) return;
    print_line();
    if (answers_no(field_input_upper("Add Another NEW Poll/Quiz? [Y/n] : "))) return;
  }
}
