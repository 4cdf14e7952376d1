#include "maker/make_new_quiz_poll.h"

#include <string>

#include "common/basic_number.h"
#include "common/file_utils.h"
#include "common/question_limits.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "local/dos_base_name.h"
#include "local/typed_number.h"
#include "maker/enter_question.h"
#include "maker/maker_state.h"
#include "maker/screen_conventions.h"
#include "platform/dos/dos_file.h"
#include "platform/process/program_exit.h"

namespace {

// Step by step until the summary; false when an empty entry leaves.
struct NewFile {
  std::string kind_word;
  std::string base_name;
  std::string points = "N";
};

void read_tag_line() {
  put(kLightGreen, "Enter Your Tag Line ");
  put(kLightCyan, "[");
  put(kLightRed, "79 Characters Max");
  put(kLightCyan, "]");
  print_line();
  color(kWhite);
  const std::string tag = read_line();
  // A line too long for the header leaves no tag line at all.
  CurrentHeader.TagLine = tag.size() < 80 ? tag : "";
}

// "P" or "Q"; empty when the user leaves.
std::string read_kind() {
  for (;;) {
    std::string kind = upper_case(ask("Is This A Poll Or Quiz? ", "P/Q", {.typing = kLightCyan}));
    if (kind.empty() || kind == "P" || kind == "Q") return kind;
    refuse("Enter 'P' For Poll - 'Q' For Quiz");
  }
}

// A file of that name, or a directory the file could never be created over.
bool name_taken(const std::string& file_name) {
  if (fu_file_exists(file_name) != 0) return true;
  int16_t count = 0;
  int16_t result = 0;
  fu_count_files(file_name, 0x10, count, result);
  return count > 0;
}

// The base name, upper case; empty when the user leaves.
std::string read_base_name(const std::string& kind_word) {
  for (;;) {
    print_line();
    put(kLightGreen, "Enter A DOS Filename (");
    put(kYellow, "8 Characters - NO EXTENSION");
    put(kLightGreen, ") For This ");
    put(kWhite, kind_word);
    print_line();
    print_line();
    put(kLightBlue, "--> ");
    color(kWhite);
    std::string name = upper_case(read_word());
    if (name.empty()) return "";
    const bool dot = name.find('.') != std::string::npos;
    const bool long_name = name.size() > 8;
    if (dot) refuse("No Extension, Please...");
    if (long_name) refuse("8 Characters Maximum...");
    if (dot || long_name) continue;
    // What the file system would refuse, or take as a path or a pattern,
    // never reaches it.
    if (!fits_dos_base_name(name)) {
      refuse("Not A Valid DOS Filename...");
      continue;
    }
    if (name_taken(name + ".QUE")) {
      refuse("That File Already Exists!");
      continue;
    }
    return name;
  }
}

int16_t read_question_count() {
  for (;;) {
    const double value = typed_value(
        ask("How Many Questions? ", "1-" + std::to_string(kMaxQuestions), {.typing = kLightCyan}));
    if (value >= 1 && value <= kMaxQuestions) return static_cast<int16_t>(drop_fraction(value));
    refuse("Enter 1-" + std::to_string(kMaxQuestions) + " Only, Please...");
  }
}

std::string read_points() {
  for (;;) {
    std::string points = upper_case(ask("Will Correct Answers Be Worth Points? ", "Y/N"));
    if (points == "Y" || points == "N") return points;
  }
}

void summary_line(const std::string& label, const std::string& value) {
  put(kCyan, label);
  put(kLightRed, value);
  print_line();
}

enum class Step { kAgain, kLeave, kMake };

// Everything about the new file asked, then shown for confirmation before
// anything is written: a user who leaves or starts again here leaves no file
// behind to block the name.
Step ask_for_new_file(NewFile& file) {
  color(kWhite);
  cls();
  print_line(centred("Z-T Maker - Make A NEW Quiz/Poll"));
  print_line();
  read_tag_line();
  Kind = read_kind();
  if (Kind.empty()) return Step::kLeave;
  file.kind_word = Kind == "Q" ? "Quiz" : "Poll";
  file.base_name = read_base_name(file.kind_word);
  if (file.base_name.empty()) return Step::kLeave;
  FileName = file.base_name + ".QUE";
  QuestionCount = read_question_count();
  file.points = Kind == "Q" ? read_points() : "N";

  print_line();
  summary_line("                Type : ", file.kind_word);
  summary_line("            Filename : ", file.base_name);
  summary_line(" Number Of Questions : ", number_text(QuestionCount));
  summary_line("       Point Values? : ", file.points);
  for (;;) {
    const std::string answer =
        upper_case(ask("Is This Correct? ", "Y/N/R=Re-enter", {.typing = kLightCyan}));
    if (answer == "R") return Step::kAgain;
    if (answer == "N") return Step::kLeave;
    if (answer == "Y") return Step::kMake;
  }
}

}  // namespace

void MakeNewQuizPoll() {
  for (;;) {
    NewFile file;
    const Step step = ask_for_new_file(file);
    if (step == Step::kAgain) continue;
    if (step == Step::kLeave) break;

    bool abandoned = false;
    int16_t saved = 0;
    try {
      OpenQuestionFile = QuestionFile::create(FileName, CurrentHeader);
      for (int16_t k = 1; k <= QuestionCount && !abandoned; ++k) {
        abandoned = EnterQuestion(k, Kind, file.points) == QuestionEntry::kAbandoned;
        if (!abandoned) ++saved;
      }
    } catch (const ProgramExit&) {
      throw;  // Ctrl-C: what was confirmed stays, as when the user abandons the file
    } catch (...) {
      // A full disk (or any failure) before the first question was saved
      // leaves an empty or header-only file that would block its name for
      // ever with "That File Already Exists!": it goes, and the error stops
      // the maker as before.
      CloseAllFiles();
      if (saved == 0) dos_delete(FileName);
      throw;
    }
    CloseAllFiles();
    if (abandoned) break;
    const std::string another =
        upper_case(ask("Make Another NEW Poll/Quiz? ", "y/N", {.typing = kLightCyan}));
    if (another != "Y") break;
  }
  CloseAllFiles();
}
