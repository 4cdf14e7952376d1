/*
 * Takes one question through a loop of entry, review and decision. What is typed stays in local
 * variables until the sysop answers "Y"; only then is CurrentQuestion replaced, so "N" leaves it
 * as it was and "R" starts again from the first line. CurrentMenu must hold the selection
 * beforehand, since the question count and the points flag come from it.
 */
#include "sysop/new_question.h"

#include <string>
#include <vector>

#include "common/basic_number.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "local/typed_number.h"
#include "sysop/field_input.h"
#include "sysop/prompts.h"
#include "sysop/question_entry.h"
#include "sysop/sysop_state.h"

namespace {

std::string question_of(int32_t q, const char* of) {
  return "Question #" + number_text(q) + of + number_text(CurrentMenu.NumberOfQuestions);
}

// An entry without lines is asked again, so the caller gets at least one line.
std::vector<std::string> ask_question_lines(int32_t q) {
  for (;;) {
    print_line();
    print_line(question_of(q, " of "));
    PrintEntryHeading("Enter 1-" + std::to_string(kQuestionLines) + " Question Lines - " +
                      std::to_string(kQuestionLineChars) +
                      " Char Per Line - [Enter] Alone Ends Input.");
    PrintQuestionRuler();
    std::vector<std::string> lines = TakeQuestionLines();
    if (!lines.empty()) return lines;
  }
}

// The typed correct answer in upper case, its first letter one of the answers.
std::string ask_correct_answer(size_t answers) {
  for (;;) {
    print_line();
    std::string answer = field_input_upper("Which Is The CORRECT Answer? : ");
    // Only the first letter is checked: with four answers it must be A to D. The rest of what was
    // typed is returned too, but just the first letter is stored.
    if (!answer.empty() && answer[0] >= 'A' &&
        answer[0] <= answer_letter(static_cast<int>(answers))) {
      return answer;
    }
  }
}

int16_t ask_point_value() {
  for (;;) {
    print_line();
    // Rounded before the range is checked, halves going to the even number: 0.5 becomes 0 and is
    // asked again, 1.5 becomes 2. The cast comes after the check, on a whole number in range.
    const double points = round_half_even(typed_value(
        field_input("Enter Point Value [1-" + std::to_string(kMaxPointValue) + "] : ")));
    if (points >= 1 && points <= kMaxPointValue) return static_cast<int16_t>(points);
  }
}

}  // namespace

bool NewQuestionEntry(int32_t q, char type) {
  const bool quiz = type == 'Q';
  const bool points = flag_on(CurrentMenu.PointValues);
  for (;;) {
    const std::vector<std::string> lines = ask_question_lines(q);
    const std::vector<std::string> texts = TakeAnswers(kAnswersHeading);
    const std::vector<std::string> entries = AnswerEntries(texts);
    if (quiz) {
      cls();
      print_line("Answers To Question #" + number_text(q) + ":");
      print_line();
      ShowEntriesBeside(entries, 10);
    }
    // What a poll stores: "*" for the correct answer and 0 points.
    std::string correct = "*";
    int16_t point_value = 0;
    if (quiz) {
      correct = ask_correct_answer(texts.size());
      // The points flag counts only for a quiz; a poll with it set is not asked.
      if (points) point_value = ask_point_value();
    }

    cls();
    print_line();
    print_line(question_of(q, " Of "));
    print_line();
    for (const std::string& line : lines) print_line(line);
    ShowEntriesBeside(entries, 10);
    if (quiz) {
      print_line();
      print_line("Correct Answer : " + correct);
      if (points) print_line("Point Value : " + signed_number_text(point_value));
    }

    print_line();
    const char save = ask_letter("Save This Question? [Y/N] [R] = Re-enter : ", "YNR");
    if (save == 'R') continue;
    if (save == 'N') return false;
    // Starting from an empty record keeps fields not set below from carrying over the previous
    // question's values.
    CurrentQuestion = QuestionRecord{};
    CurrentQuestion.QuestionText = join_lines(lines);
    set_answers(CurrentQuestion, texts);
    CurrentQuestion.CorrectAnswer = correct[0];
    CurrentQuestion.PointValue = point_value;
    return true;
  }
}
