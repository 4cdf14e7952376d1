/*
 * Takes one question from the keyboard to the end of the open question file. What is typed stays
 * in local variables through the review, and CurrentRecord is filled and appended only after "Y".
 * "R" runs the whole loop again under the same number, and "N" returns with nothing written.
 * OpenQuestionFile must be open for writing before the call.
 */
#include "maker/enter_question.h"

#include <vector>

#include "common/basic_number.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "local/typed_number.h"
#include "maker/entry_screens.h"
#include "maker/maker_state.h"
#include "maker/screen_conventions.h"
#include "platform/screen/pc_screen.h"

namespace {

// The correct letter: asked until the entry starts with A up to the last
// answer's letter. The whole entry, upper-cased.
std::string read_correct_answer(int count) {
  for (;;) {
    print_line();
    put(kLightGreen, "Enter The ");
    put(kYellow, "LETTER ");
    put(kLightGreen, "Of The ");
    put(kYellow, "CORRECT");
    put(kLightGreen, " Answer ");
    put(kLightCyan, "[");
    put(kLightRed, std::string("A-") + answer_letter(count));
    put(kLightCyan, "] : ");
    color(kWhite);
    std::string entry = upper_case(read_word());
    // Only the first character is checked: with 4 answers "D" and "Dx" pass, "E" is asked again.
    // The empty test must come first, as entry[0] is read after it.
    if (!entry.empty() && entry[0] >= 'A' && entry[0] <= answer_letter(count)) return entry;
  }
}

int16_t read_point_value() {
  for (;;) {
    // Rounded before the range check, so the number judged is the number stored, and the cast
    // follows only once it is in range.
    const double value = round_half_even(
        typed_value(ask("Enter Point Value ", "1-" + std::to_string(kMaxPointValue))));
    if (value >= 1 && value <= kMaxPointValue) return static_cast<int16_t>(value);
  }
}

}  // namespace

QuestionEntry EnterQuestion(int16_t number, const std::string& kind, const std::string& points) {
  const bool quiz = kind == "Q";
  // Has no effect on a poll, which is never asked for points.
  const bool with_points = points == "Y";
  for (;;) {
    const std::string question_text = ReadQuestionLines(number);
    const std::vector<std::string> entries = ReadAnswers();
    const int count = static_cast<int>(entries.size());

    cls();
    print_line();
    put(kCyan, "Possible Answers To Question #");
    put(kYellow, number_text(number));
    print_line();
    print_line();
    std::string answers_text = join_lines(entries);
    if (quiz) ShowAnswerList(entries, 14);

    // A poll's record keeps "*" and 0; EditQuizPoll tells by them that there is no letter or point
    // value to change.
    std::string correct = "*";
    int16_t point_value = 0;
    if (quiz) {
      correct = read_correct_answer(count);
      if (with_points) point_value = read_point_value();
    }

    QuestionHeading(number);
    print_line();
    ShowQuestionText(question_text);
    // One less in the first column than in the list above, so a 14th answer moves to the right
    // column here.
    ShowAnswerList(entries, 13);
    if (quiz) {
      print_line();
      put(kWhite, "Correct Answer : ");
      put(kLightRed, correct);
      print_line();
      if (with_points) {
        print_line();
        put(kWhite, "Point Value : ");
        put(kLightRed, number_text(point_value));
        print_line();
      }
    }

    std::string answer;
    // Enter alone is no answer here, so a question is neither saved nor dropped by accident.
    do {
      answer = upper_case(ask("Save This Question? ", "Y/N/R=Re-enter"));
    } while (answer != "Y" && answer != "N" && answer != "R");
    if (answer == "R") continue;
    if (answer == "N") return QuestionEntry::kAbandoned;

    CurrentRecord.QuestionText = question_text;
    CurrentRecord.AnswerCount = static_cast<int16_t>(count);
    CurrentRecord.Answers = answers_text;
    // The review showed the whole entry, but the record holds just its letter.
    CurrentRecord.CorrectAnswer = correct[0];
    CurrentRecord.PointValue = point_value;
    OpenQuestionFile.append_record(CurrentRecord);
    return QuestionEntry::kSaved;
  }
}
