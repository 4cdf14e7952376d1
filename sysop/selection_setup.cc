/*
 * Collects the settings of a selection being added and turns them into a menu record. Each step
 * fills in part of a SelectionSetup, from a question file or from answers at the console, and
 * menu_record() copies it out at the end. On input that does not fit, AskMenuName gives up after
 * one try, while AskSeconds asks again.
 */
#include "sysop/selection_setup.h"

#include "common/basic_number.h"
#include "common/file_utils.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "local/typed_number.h"
#include "sysop/field_input.h"
#include "sysop/prompts.h"

namespace {

constexpr size_t kMenuNameMax = 30;

}  // namespace

MenuRecord SelectionSetup::menu_record() const {
  MenuRecord record;
  record.MenuName = menu_name;
  record.DiskName = base_name;
  record.Type = type;
  // The record holds 16 bits: a file of more questions is the overflow error,
  // never a wrapped count.
  record.NumberOfQuestions = to_int16(questions);
  record.ShowCorrectAnswers = show;
  record.PointValues = points;
  record.Timed = timed;
  record.SecondsPerQuestion = seconds;
  record.DateAdded = todays_date();
  return record;
}

QuestionRecord TakeUpQuestionFile(QuestionFile& que, SelectionSetup& setup) {
  setup.questions = que.count_questions();
  QuestionRecord first;
  que.read_record(1, &first);
  setup.type = first.is_poll() ? 'P' : 'Q';
  // The first question decides for the whole file: a value of 5 there gives "Y", whatever the
  // later ones hold.
  setup.points = first.PointValue > 0 ? 'Y' : 'N';
  return first;
}

int16_t DeleteStaleResponses(const std::string& base_name) {
  const std::string responses = base_name + ".RES";
  int16_t result = 0;
  // Looking first keeps a missing file from counting as an error: the result stays 0.
  if (fu_file_exists(responses) != 0) fu_delete_file(responses, result);
  return result;
}

std::optional<std::string> AskMenuName(const std::string& heading) {
  print_line(heading);
  print_line();
  // The bracket stands as far in as "--> " is wide, so typing starts under the first dash.
  print_line("   [" + std::string(kMenuNameMax, '-') + "]");
  std::string name = line_input("--> ");
  if (name.size() > kMenuNameMax) {
    warn("30 Characters Maximum...");
    return std::nullopt;
  }
  return name;
}

void AskQuizSettings(SelectionSetup& setup, bool ask_points) {
  print_line();
  setup.show = ask_letter("Show Correct Answers To Users? [Y/N] : ", "YN");
  // When not asked, points keeps the value it came with, such as the one from TakeUpQuestionFile.
  if (ask_points) {
    print_line();
    setup.points = ask_letter("Will Correct Answers Be Worth Points? [Y/N] : ", "YN");
  }
  print_line();
  setup.timed = ask_letter("Will This Be A TIMED Quiz? [Y/N] : ", "YN");
  setup.seconds = 0;
  if (setup.timed == 'Y') {
    print_line();
    setup.seconds = AskSeconds();
  }
}

int16_t AskSeconds() {
  for (;;) {
    // Rounding comes before the range check: 0.5 becomes 0 and is asked again, 60.4 becomes 60 and
    // passes. The check also keeps the cast within 16 bits.
    const double seconds = round_half_even(typed_value(field_input(
        "How Many Seconds Per Question? [1-" + std::to_string(kMaxSecondsPerQuestion) + "] : ")));
    if (seconds >= 1 && seconds <= kMaxSecondsPerQuestion) return static_cast<int16_t>(seconds);
  }
}
