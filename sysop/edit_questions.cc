#include "sysop/edit_questions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/basic_number.h"
#include "common/file_utils.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "local/typed_number.h"
#include "sysop/field_input.h"
#include "sysop/prompts.h"
#include "sysop/question_entry.h"
#include "sysop/sysop_state.h"

namespace {

// A tag line of 79 characters still fits; one of 80 is dropped and the old one stays.
constexpr size_t kTagLineMax = 79;

// The total is the menu record's count, not the number of records in the file, which may be
// smaller.
std::string question_of(int32_t q) {
  return "Question #" + number_text(q) + " Of " + number_text(CurrentMenu.NumberOfQuestions);
}

void print_lines(const std::vector<std::string>& lines, const std::string& indent = "") {
  for (const std::string& line : lines) print_line(indent + line);
}

// Shows CurrentQuestion as it was read, on a cleared screen. The letter is for quizzes, while the
// points follow the selection's flag alone, so a poll with that flag on shows them too.
void show_question(int32_t q) {
  cls();
  print_line(CurrentTagLine.TagLine.trimmed());
  print_line();
  print_line(question_of(q));
  print_line();
  print_lines(split_field(CurrentQuestion.QuestionText.text()));
  ShowEntriesBeside(split_field(CurrentQuestion.Answers.text()), 0);
  if (CurrentMenu.is_quiz()) {
    print_line();
    print_line("Correct Answer : " + std::string(1, CurrentQuestion.CorrectAnswer));
  }
  if (flag_on(CurrentMenu.PointValues)) {
    print_line();
    print_line("   Point Value : " + number_text(CurrentQuestion.PointValue));
  }
}

void edit_question_lines(int32_t q) {
  print_line();
  if (field_input_upper("Edit Question Lines? [y/N] : ") != "Y") return;
  for (;;) {
    print_line();
    print_line(question_of(q));
    PrintEntryHeading("Enter 1-" + std::to_string(kQuestionLines) + " Question lines - " +
                      std::to_string(kQuestionLineChars) +
                      " char per line - [ENTER] alone ends input.");
    PrintQuestionRuler();
    const std::vector<std::string> lines = TakeQuestionLines();
    if (!lines.empty()) {
      CurrentQuestion.QuestionText = join_lines(lines);
      return;
    }
  }
}

void edit_answers(int32_t q) {
  print_line();
  if (field_input_upper("Edit Answers? [y/N] : ") != "Y") return;
  const std::vector<std::string> texts =
      TakeAnswers("Enter Up To " + std::to_string(kMaxAnswers) + " Possible Answers - " +
                  std::to_string(kAnswerChars) + " Char Per Line - [Enter] alone ends input.");
  cls();
  if (CurrentMenu.is_quiz()) {
    print_line();
    print_line("Possible Answers To Question #" + number_text(q) + ":");
    print_line();
    const std::vector<std::string> entries = AnswerEntries(texts);
    for (size_t i = 0; i < entries.size(); ++i) {
      print_line(std::string(i < 13 ? 10 : 40, ' ') + entries[i]);
    }
  }
  set_answers(CurrentQuestion, texts);
}

// The stored letter is only the default while it still names an answer. A
// record whose answer count is damaged (0, negative, above 26) takes Enter as
// no change whatever the letter, and a letter up to the answers it holds:
// otherwise nothing would ever be accepted here.
void edit_correct_answer() {
  print_line();
  print_line("Correct Answer : " + std::string(1, CurrentQuestion.CorrectAnswer));
  const bool count_sound = answer_count_sound(CurrentQuestion);
  const char last = answer_letter(letters_to_choose(CurrentQuestion));
  for (;;) {
    print_line();
    std::string answer = field_input_upper("Which Is The CORRECT Answer? [Enter] = No Change : ");
    // This must come before the default is filled in: with a damaged count the stored letter might
    // be refused each time.
    if (answer.empty() && !count_sound) return;
    // The default passes the same check as a typed letter. With a stored E and three new answers
    // the last letter is C, so Enter is refused and the prompt comes again.
    if (answer.empty()) answer = std::string(1, CurrentQuestion.CorrectAnswer);
    if (answer[0] >= 'A' && answer[0] <= last) {
      CurrentQuestion.CorrectAnswer = answer[0];
      return;
    }
  }
}

// A question stored without points cannot keep 0 once its selection awards
// them: the default is taken only while it lies from 1 to kMaxPointValue.
void edit_point_value() {
  for (;;) {
    print_line();
    const std::string answer = field_input(
        "Enter Point Value [1-" + std::to_string(kMaxPointValue) + "] [Enter] = No Change : ");
    const double points =
        answer.empty() ? CurrentQuestion.PointValue : drop_fraction(typed_value(answer));
    if (points >= 1 && points <= kMaxPointValue) {
      CurrentQuestion.PointValue = static_cast<int16_t>(points);
      return;
    }
  }
}

// Prints the edited copy, which is not yet in the file, for the save prompt that follows.
void review_question(int32_t q) {
  print_line();
  print_line(question_of(q));
  print_line();
  print_lines(split_field(CurrentQuestion.QuestionText.text()));
  print_lines(split_field(CurrentQuestion.Answers.text()));
  if (CurrentMenu.is_quiz()) {
    print_line("Correct Answer : " + std::string(1, CurrentQuestion.CorrectAnswer));
    if (flag_on(CurrentMenu.PointValues)) {
      print_line("Point Value : " + signed_number_text(CurrentQuestion.PointValue));
    }
  }
}

}  // namespace

void EditQuestions() {
  cls();
  const std::string name = CurrentMenu.question_file_name();
  // Editing a file that is not there would make an empty one the door then
  // cannot run; the sysop is told instead.
  if (fu_file_exists(name) == 0) {
    print_line("Question File " + name + " Not Found...");
    press_any_key();
    return;
  }
  QuestionFile que(name, DosAccess::kReadWrite);
  CurrentTagLine = que.read_header();
  print_line(CurrentTagLine.TagLine.trimmed());
  print_line();

  if (field_input_upper("Edit Tag Line? [y/N] : ") == "Y") {
    print_line("Enter Your Tag Line [79 Characters]");
    const std::string tag = line_input("");
    // Enter alone passes this check too and empties the tag line. The header is written at once,
    // so quitting later does not undo it.
    if (tag.size() <= kTagLineMax) {
      CurrentTagLine.TagLine = tag;
      que.rewrite_header(CurrentTagLine);
    }
  }

  que.read_header();  // the questions follow the tag line
  for (int32_t q = 1; q <= CurrentMenu.NumberOfQuestions; ++q) {
    // Receives the place where the record begins, which the rewrite needs once reading has moved
    // past it.
    int64_t position = 0;
    if (!que.read_next(&CurrentQuestion, &position)) {
      // A question entry stopped early leaves fewer records than the menu counts.
      cls();
      print_line("Question File " + name + " Holds Only " + number_text(q - 1) + " Of " +
                 number_text(CurrentMenu.NumberOfQuestions) + " Questions...");
      press_any_key();
      return;
    }
    show_question(q);
    print_line();
    const std::string edit = field_input_upper("Edit This Question? [y/N] [Q] = Quit : ");
    // Questions saved earlier in the walk stay changed.
    if (edit == "Q") return;
    if (edit != "Y") continue;

    // The helpers write straight into CurrentQuestion, so this copy is what a refused save goes
    // back to.
    const QuestionRecord stored = CurrentQuestion;
    edit_question_lines(q);
    edit_answers(q);
    // A poll skips this and keeps the letter it was stored with.
    if (CurrentMenu.is_quiz()) edit_correct_answer();
    if (flag_on(CurrentMenu.PointValues)) edit_point_value();
    review_question(q);
    print_line();
    if (field_input_upper("Save Changes? [y/N] : ") == "Y") {
      que.rewrite_record_at(position, CurrentQuestion);
    } else {
      CurrentQuestion = stored;
    }
  }
}
