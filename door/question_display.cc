/*
 * Draws one question in two parts: the header with its facts, then the body with question text and
 * answers. The same code serves asking and showing results; results_mode adds the counts, the
 * marks and the percentages. The header clears the screen, so it has to be drawn before the body.
 * The body also reads the shared OwnResponse and UserNumber to point out the caller's own answer.
 */
#include "door/question_display.h"

#include <string>

#include "common/menu_file.h"
#include "common/percent_text.h"
#include "common/question_file.h"
#include "common/response_tally.h"
#include "comms/door_call.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/response_scan.h"

void ShowQuestionHeader(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                        bool results_mode, int32_t response_count) {
  const bool quiz = menu.is_quiz();
  clear_screen();
  put_coloured(ansi::kCyan, results_mode ? "Ques #" : "Question #");
  put_coloured(ansi::kYellow, NumberText(k));
  put_coloured(ansi::kCyan, " Of ");
  put_coloured(ansi::kYellow, NumberText(menu.NumberOfQuestions));
  put_coloured(ansi::kLightRed, "  Name: ");
  put_coloured(ansi::kLightCyan, menu.MenuName.trimmed());
  put_coloured(ansi::kLightRed, "  Type: ");
  put_coloured(ansi::kLightCyan, quiz ? "Quiz" : "Poll");
  if (!results_mode) {
    new_lines(2);
    // While the question is being asked, this notice is given only for a quiz set to N; a poll has
    // no correct answers to speak of.
    if (quiz && menu.ShowCorrectAnswers == 'N') {
      put_coloured(ansi::kLightGreen, "Correct Answers Are Not Shown.");
      new_lines(1);
    }
  } else {
    put_coloured(ansi::kLightRed, "  Responses: ");
    put_coloured(ansi::kLightCyan, LongNumberText(response_count));
    new_lines(1);
    if (menu.PointValues == 'Y') {
      put_coloured(ansi::kLightRed, "Point Value: ");
      put_coloured(ansi::kLightCyan, NumberText(question.PointValue) + "   ");
    }
    put_coloured(ansi::kLightGreen, "Arrow = YOUR answer.");
    if (quiz && menu.ShowCorrectAnswers == 'Y') {
      // Flashing needs ANSI, so other callers are told of the asterisk; ShowQuestionBody makes the
      // same choice when it marks the answer.
      print_line(door_call.Ansi ? "   Flashing = CORRECT Answer." : "   Asterisk = CORRECT Answer.",
                 0, 0);
    } else if (quiz) {
      // Sends no colour of its own and so continues in the light green of the text before it.
      print_line("   Correct Answers Are Not Shown.", 0, 0);
    }
    new_lines(1);
  }
  put_coloured(ansi::kBlue, std::string(79, '-'));
  new_lines(1);
}

// Counts the responses by reading them all, then hands over to the overload below. With k at 0, or
// outside results mode, nothing is read and the tally stays empty.
void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode) {
  ResponseTally tally;
  if (results_mode && k > 0) {
    ReadResponseBlocks(
        menu, [&](const ResponseBlock& block) { tally.add(block, static_cast<size_t>(k)); });
  }
  ShowQuestionBody(menu, question, k, results_mode, tally);
}

// Takes a tally that is already counted, so code that has one can draw without reading the
// responses again.
void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode, const ResponseTally& tally) {
  const bool statistics = results_mode && k > 0;

  put_ansi(ansi::kWhite);
  const std::vector<std::string> lines = split_field(question.QuestionText.text());
  for (const std::string& line : lines) print_line(line, 0, 1);
  // Kept for the second column of answers, whose rows are worked out from the height of the
  // question text.
  const int lines_drawn = static_cast<int>(lines.size());
  new_lines(1);
  if (results_mode) {
    put_coloured(ansi::kLightGrey, std::string(68, ' ') + "% Resp");
    new_lines(1);
  }

  // The caller's own letter for this question, when the caller has a record.
  char own_letter = 0;
  // OwnResponse is shared, so it counts only when it carries this caller's number; otherwise
  // own_letter stays 0 and no arrow is drawn.
  if (statistics && OwnResponse.UserNumber == UserNumber) {
    const std::string own = OwnResponse.AnswerString.text();
    // Question k has its letter at index k - 1; an answer string too short for it leaves the
    // letter unset.
    if (static_cast<size_t>(k) <= own.size()) own_letter = own[static_cast<size_t>(k) - 1];
  }

  const std::vector<std::string> answers = split_field(question.Answers.text());
  int n = 0;
  for (const std::string& line : answers) {
    ++n;
    // From the 14th answer on, a second column starts at 40. With 2 lines of question text, answer
    // 14 goes to row 2 + 14 - 9 = 7 and answer 15 to row 8. Each needs its own locate, because the
    // new line before it returns to the left edge.
    if (n > 13) locate(lines_drawn + n - 9, 40);
    // An empty line gets a blank as its letter, so the comparisons and the tally lookup below
    // still have a character to use.
    const char letter = line.empty() ? ' ' : line[0];
    put_coloured(ansi::kLightRed, line.substr(0, 1));
    put_coloured(ansi::kYellow, line.size() > 1 ? line.substr(1, 1) : "");
    const bool marked = menu.is_quiz() && menu.ShowCorrectAnswers == 'Y' && results_mode &&
                        letter == question.CorrectAnswer;
    put_ansi(marked ? ansi::kBlinkingLightCyan : ansi::kLightCyan);
    if (marked && !door_call.Ansi) {
      // The asterisk takes the place of the third character, so "A) Paris" shows as "A)*Paris" and
      // the width does not change.
      print_line("*" + (line.size() > 3 ? line.substr(3) : ""), 0, 0);
    } else {
      print_line(line.size() > 2 ? line.substr(2) : "", 0, 0);
    }
    if (statistics) {
      // Fills the line up to 65 columns; the arrow or its three blanks bring it to 68, just where
      // the "% Resp" heading starts. A longer line gets no padding.
      const int padding = 65 - static_cast<int>(line.size());
      if (padding > 0) print_line(std::string(static_cast<size_t>(padding), ' '), 0, 0);
      if (own_letter != 0 && letter == own_letter) {
        put_coloured(ansi::kWhite, " <-");
      } else {
        print_line("   ", 0, 0);
      }
      // The cast to unsigned char keeps the index from going negative for characters above 127
      // where char is signed.
      put_coloured(ansi::kLightGreen,
                   PercentText(tally.chose[static_cast<unsigned char>(letter)], tally.records));
    }
    new_lines(1);
  }
}
