#include "door/take_selection.h"

#include <string>
#include <vector>

#include "common/basic_number.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/prompts.h"
#include "door/question_display.h"
#include "door/response_scan.h"
#include "door/score_summary.h"
#include "door/selection_questions.h"

namespace {

// Only character codes count as an answer; "no key", a handled status-line
// key (-2) and Ctrl-F10 (359) leave the wait running.
int16_t answer_key() {
  int16_t key = get_key();
  return key >= 1 && key <= 255 ? key : 0;
}

// The caller's key, or 0 when a timed question's seconds have run out. The
// time runs from `started`, the moment the question was read, so redrawing the
// question or refusing a key gives the caller no more time.
int16_t WaitForAnswer(const MenuRecord& menu, int32_t started) {
  int16_t key = 0;
  if (menu.Timed != 'Y') {
    serial_flush();
    while ((key = answer_key()) == 0) {
    }
  } else {
    int32_t now = 0;
    do {
      key = answer_key();
      now = door_clock();
    } while (key == 0 && (now - started + 1) < menu.SecondsPerQuestion);
  }
  serial_flush();
  return key;
}

void ShowAnswerPrompt(const MenuRecord& menu, const QuestionRecord& question) {
  if (menu.is_quiz() && menu.PointValues == 'Y') {
    put_coloured(ansi::kLightGreen, "For ");
    put_coloured(ansi::kWhite, NumberText(question.PointValue));
    put_coloured(ansi::kLightGreen, " Pts - ");
  }
  put_prompt_keys({"Your Answer [", "A", "-",
                   std::string(1, static_cast<char>(64 + question.AnswerCount)), ", ",
                   "?=Redisplay", "] : "});
}

// Draws question k and reads its answer: a letter from "A" to the last one,
// or '#' when the time ran out.
char AskQuestion(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                 int32_t started) {
  for (;;) {
    ShowQuestionHeader(menu, question, k, false, 0);
    ShowQuestionBody(menu, question, 0, false);
    if (question.AnswerCount > 12) {
      locate(22, 1);
    } else {
      new_lines(1);
    }
    if (menu.Timed == 'Y') {
      put_coloured(ansi::kLightMagenta, "You Have ");
      put_coloured(ansi::kWhite, NumberText(menu.SecondsPerQuestion));
      put_coloured(ansi::kLightMagenta, " Seconds...");
      new_lines(1);
    }
    for (;;) {
      ShowAnswerPrompt(menu, question);
      serial_flush();
      const int16_t key = WaitForAnswer(menu, started);
      if (key == 0) {
        put_coloured(ansi::kLightMagenta, "Time Is Up!!!");
        new_lines(1);
        return '#';
      }
      const char answer = static_cast<char>(key);
      put_coloured(ansi::kWhite, std::string(1, answer));
      new_lines(1);
      if (key >= 'A' && key <= 64 + question.AnswerCount) return answer;
      if (key == '?') break;  // draw the question again, on the same clock
    }
  }
}

}  // namespace

void TakeSelection(const MenuRecord& menu) {
  if (ScanResponses(menu).Responded > 0) {
    ShowNotice("You've Already Taken That Selection!");
    return;
  }
  const std::vector<QuestionRecord> questions = ReadSelectionQuestions(menu);
  if (!SelectionCanBeTaken(menu, questions)) {
    ShowQuestionsMissing();
    return;
  }
  const bool quiz = menu.is_quiz();
  const bool points = quiz && menu.PointValues == 'Y';
  std::string answers;
  int16_t right = 0;
  int16_t scored = 0;

  for (int16_t k = 1; k <= menu.NumberOfQuestions; ++k) {
    const QuestionRecord& question = questions[static_cast<size_t>(k) - 1];
    const int32_t started = door_clock();
    const char answer = AskQuestion(menu, question, k, started);
    if (quiz) put_ansi(ansi::kWhite);
    if (quiz && answer != '#') {  // a timed-out question is neither right nor wrong
      new_lines(1);
      if (answer == question.CorrectAnswer) {
        print_line("That's Right!!!", 0, 0);
        ++right;
        if (points) {
          // A 16-bit total, as the record keeps it: a sum beyond it is the
          // overflow run-time error, not a wrapped score.
          scored = to_int16(static_cast<double>(int32_t{scored} + question.PointValue));
          put_coloured(ansi::kLightGrey, "   You Get ");
          put_coloured(ansi::kYellow, NumberText(question.PointValue));
          put_coloured(ansi::kLightGrey, " Points.");
          print_line("   Pts So Far : ", 0, 0);
          put_coloured(ansi::kYellow, NumberText(scored));
        }
        new_lines(1);
      } else {
        print_line("Sorry, That's Wrong...", 0, 1);
        if (menu.ShowCorrectAnswers == 'Y') {
          new_lines(1);
          put_coloured(ansi::kLightCyan, "The Correct Answer Is : ");
          put_coloured(ansi::kBlinkingLightRed, std::string(1, question.CorrectAnswer));
          new_lines(1);
        }
      }
    }
    answers += answer;
    new_lines(1);
    serial_flush();
    put_ansi(ansi::kLightGrey);
    if (k < menu.NumberOfQuestions) press_any_key();
  }

  put_coloured(ansi::kLightMagenta, "End Of Questions...");
  new_lines(1);
  ResponseRecord own;
  own.UserNumber = UserNumber;
  own.AnswerString = answers;
  own.CorrectCount = quiz ? right : 0;
  own.PointsScored = points ? scored : 0;
  AppendResponse(menu, own);
  if (quiz) ShowScoreSummary(menu, own);
}
