#include "maker/edit_quiz_poll.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/basic_number.h"
#include "common/blanks.h"
#include "common/file_utils.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "local/dos_base_name.h"
#include "local/typed_number.h"
#include "maker/entry_screens.h"
#include "maker/maker_state.h"
#include "maker/question_file_list.h"
#include "maker/screen_conventions.h"

namespace {

// Only a lone y or Y counts; Enter, "n" and even "yes" leave things as they are.
bool yes(const std::string& entry) { return upper_case(entry) == "Y"; }

// The name of an existing question file, upper case; empty when the user
// leaves (or, after the list found none, must leave).
std::string choose_file() {
  // Cleared once, outside the loop, so that a list shown for "?" stays above the prompt when it
  // comes again.
  cls();
  for (;;) {
    color(kWhite);
    print_line(centred("Edit A Quiz/Poll"));
    locate(23, 1);
    put(kLightGreen, "Enter Filename ");
    put(kLightCyan, "(");
    put(kYellow, "NO EXTENSION");
    put(kLightCyan, ") ");
    put(kLightGreen, "To Edit ");
    put(kLightCyan, "[");
    put(kLightRed, "?=List, ENTER=Abort");
    put(kLightCyan, "] : ");
    color(kWhite);
    const std::string entry = read_word();
    if (entry.empty()) return "";
    if (entry == "?") {
      if (!ShowQuestionFileList()) return "";
      continue;
    }
    // Only a name in the current directory: a path or a pattern is no
    // question file of ours.
    if (fits_dos_base_name(entry) && fu_file_exists(entry + ".QUE") != 0) return entry + ".QUE";
    color(kLightMagenta);
    print_line();
    print_line("File Not Found.   Any Key To Continue... ");
    read_key();
  }
}

void show_record(int16_t k, const std::string& question_text, const std::string& answers_text) {
  QuestionHeading(k);
  print_line();
  ShowQuestionText(question_text);
  ShowAnswerList(split_field(answers_text), 14);
}

void edit_tag_line() {
  const std::string tag = trim_trailing_blanks(CurrentHeader.TagLine.text());
  cls();
  put(kLightMagenta, tag.empty() ? std::string("No Tag Line...") : tag);
  print_line();
  print_line();
  if (!yes(ask("Edit Tag Line? ", "y/N", {.empty_line_first = false}))) return;
  print_line();
  put(kLightGreen, "Enter Your Tag Line [");
  put(kYellow, "79 Characters Max");
  put(kLightGreen, "]");
  print_line();
  color(kWhite);
  const std::string typed = read_line();
  // An entry of 80 characters or more is dropped whole, with no cut and no second prompt, while an
  // empty entry is stored as the new tag line.
  if (typed.size() >= 80) return;
  CurrentHeader.TagLine = typed;
  OpenQuestionFile.rewrite_header(CurrentHeader);
}

// Record k, read at `position`: its lines, answers, correct answer and points
// each offered for change, then the record shown as it now stands. It goes
// back to its place in the file only when the user saves it, so a record
// changed by mistake can still be left as it was.
void edit_record(int16_t k, int64_t position, std::string question_text, std::string answers_text) {
  const bool quiz_record = CurrentRecord.CorrectAnswer != '*';
  if (yes(ask("Edit Question Lines? ", "y/N"))) {
    question_text = ReadQuestionLines(k);
    CurrentRecord.QuestionText = question_text;
  }
  if (yes(ask("Edit Answers? ", "y/N"))) {
    const std::vector<std::string> entries = ReadAnswers();
    cls();
    if (quiz_record) {
      color(kCyan);
      print_line();
      print("Possible Answers To Question #");
      put(kYellow, number_text(k));
      put(kCyan, ":");
      print_line();
      print_line();
    }
    int count = 0;
    for (const std::string& entry : entries) {
      ++count;
      if (quiz_record) {
        if (count >= 14) print(std::string(40, ' '));
        ShowAnswerEntry(entry);
      }
    }
    answers_text = join_lines(entries);
    CurrentRecord.Answers = answers_text;
    CurrentRecord.AnswerCount = static_cast<int16_t>(count);
  }
  if (quiz_record) {
    put(kWhite, "");
    print_line();
    print("Correct Answer: ");
    put(kLightRed, std::string(1, CurrentRecord.CorrectAnswer));
    print_line();
    const char as_read = CurrentRecord.CorrectAnswer;
    // A damaged answer count (0, negative, above 26) would refuse every
    // letter for ever: Enter then keeps the letter as read, and a letter up
    // to the answers the record holds is taken.
    const bool count_sound = answer_count_sound(CurrentRecord);
    const char last = answer_letter(letters_to_choose(CurrentRecord));
    for (;;) {
      const std::string entry = upper_case(ask("Which Is The CORRECT Answer? ", "Enter=No Change"));
      if (entry.empty() && !count_sound) break;
      const char letter = entry.empty() ? as_read : entry[0];
      if (letter >= 'A' && letter <= last) {
        CurrentRecord.CorrectAnswer = letter;
        break;
      }
    }
  }
  if (CurrentRecord.PointValue > 0) {
    for (;;) {
      const std::string entry =
          ask("Enter Point Value ", "1-" + std::to_string(kMaxPointValue) + "/Enter=No Change",
              {.close = "]: "});
      if (entry.empty()) break;  // the value as it was
      const double value = round_down(typed_value(entry));
      if (value >= 1 && value <= kMaxPointValue) {
        CurrentRecord.PointValue = static_cast<int16_t>(value);
        break;
      }
    }
  }

  QuestionHeading(k);
  print_line();
  ShowQuestionText(question_text);
  ShowAnswerList(split_field(answers_text), 14);
  print_line();
  if (quiz_record) {
    put(kWhite, "Correct Answer : ");
    put(kLightRed, std::string(1, CurrentRecord.CorrectAnswer));
    print_line();
    if (CurrentRecord.PointValue > 0) {
      put(kWhite, "Point Value : ");
      put(kLightRed, number_text(CurrentRecord.PointValue));
      print_line();
    }
  }
  if (yes(ask("Save Changes? ", "y/N")))
    OpenQuestionFile.rewrite_record_at(position, CurrentRecord);
}

}  // namespace

void EditQuizPoll() {
  FileName = choose_file();
  if (FileName.empty()) {
    CloseAllFiles();
    return;
  }
  DosError error = kDosOk;
  OpenQuestionFile = QuestionFile::open(FileName, DosAccess::kReadWrite, &error);
  if (error == kDosAccessDenied || error == kDosWriteProtected) {
    // Nothing could be saved: said before the editing starts, not at its end.
    refuse("File Is Read-Only...");
    hold_message();
    CloseAllFiles();
    return;
  }
  check_dos(error, FileName);
  QuestionCount = static_cast<int16_t>(std::min(OpenQuestionFile.count_questions(), 32767));
  if (QuestionCount < 1) {
    color(kLightMagenta);
    print_line();
    print_line("File Is Empty...");
    hold_message();
    CloseAllFiles();
    return;
  }
  CurrentHeader = OpenQuestionFile.read_header();
  edit_tag_line();

  OpenQuestionFile.read_header();  // reading goes on from record 1
  for (int16_t k = 1; k <= QuestionCount; ++k) {
    int64_t position = 0;
    if (!OpenQuestionFile.read_next(&CurrentRecord, &position)) break;
    const std::string question_text = CurrentRecord.QuestionText.trimmed();
    const std::string answers_text = CurrentRecord.Answers.trimmed();
    show_record(k, question_text, answers_text);
    if (CurrentRecord.CorrectAnswer != '*') {
      put(kWhite, "");
      print_line();
      print("Correct Answer : ");
      put(kLightRed, std::string(1, CurrentRecord.CorrectAnswer));
      print_line();
    }
    if (CurrentRecord.PointValue > 0) {
      put(kWhite, "");
      print_line();
      print("   Point Value : ");
      put(kLightRed, number_text(CurrentRecord.PointValue));
      print_line();
    }
    const std::string answer = upper_case(ask("Edit This Question? ", "y/N/Q=Quit"));
    // Quitting undoes nothing: records already saved stay changed.
    if (answer == "Q") break;
    if (answer == "Y") edit_record(k, position, question_text, answers_text);
  }
  CloseAllFiles();
}
