/*
 * Draws one question in two parts, header and body, for taking a selection or reviewing its
 * results. The header clears the screen, so it has to be drawn before the body. In results mode
 * the body joins three sources: the question record, the tally of chosen letters and the caller's
 * own record in OwnResponse. Answers are matched by the first letter of their line throughout.
 */
#include "door/question_display.h"

#include <string>

#include "common/menu_file.h"
#include "common/percent_text.h"
#include "common/question_file.h"
#include "common/response_tally.h"
#include "comms/door_call.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/response_scan.h"

void ShowQuestionHeader(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                        bool results_mode, int32_t response_count) {
  const bool quiz = menu.is_quiz();
  clear_screen();
  put_coloured("\x1b[0;36m", results_mode ? "Ques #" : "Question #");
  put_coloured("\x1b[0;1;33m", NumberText(k));
  put_coloured("\x1b[0;36m", " Of ");
  put_coloured("\x1b[0;1;33m", NumberText(menu.NumberOfQuestions));
  put_coloured("\x1b[0;1;31m", "  Name: ");
  put_coloured("\x1b[0;1;36m", menu.MenuName.trimmed());
  put_coloured("\x1b[0;1;31m", "  Type: ");
  put_coloured("\x1b[0;1;36m", quiz ? "Quiz" : "Poll");
  if (!results_mode) {
    new_lines(2);
    // Only an explicit 'N' brings this notice. The results header differs: there anything but 'Y'
    // says that the answers are not shown.
    if (quiz && menu.ShowCorrectAnswers == 'N') {
      put_coloured("\x1b[0;1;32m", "Correct Answers Are Not Shown.");
      new_lines(1);
    }
  } else {
    put_coloured("\x1b[0;1;31m", "  Responses: ");
    put_coloured("\x1b[0;1;36m", LongNumberText(response_count));
    new_lines(1);
    if (menu.PointValues == 'Y') {
      put_coloured("\x1b[0;1;31m", "Point Value: ");
      put_coloured("\x1b[0;1;36m", NumberText(question.PointValue) + "   ");
    }
    put_coloured("\x1b[0;1;32m", "Arrow = YOUR answer.");
    if (quiz && menu.ShowCorrectAnswers == 'Y') {
      // The legend has to match the mark drawn by ShowQuestionBody: blinking with ANSI, an
      // asterisk without it.
      print_line(door_call.Ansi ? "   Flashing = CORRECT Answer." : "   Asterisk = CORRECT Answer.",
                 0, 0);
    } else if (quiz) {
      print_line("   Correct Answers Are Not Shown.", 0, 0);
    }
    new_lines(1);
  }
  put_coloured("\x1b[0;34m", std::string(79, '-'));
  new_lines(1);
}

void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode) {
  ResponseTally tally;
  // Question numbers start at 1. With k at 0 the tally stays empty and the file is not read, as
  // the body then shows no statistics.
  if (results_mode && k > 0) {
    ReadResponseBlocks(
        menu, [&](const ResponseBlock& block) { tally.add(block, static_cast<size_t>(k)); });
  }
  ShowQuestionBody(menu, question, k, results_mode, tally);
}

void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode, const ResponseTally& tally) {
  const bool statistics = results_mode && k > 0;

  put_ansi("\x1b[0;1;37m");
  const std::vector<std::string> lines = split_field(question.QuestionText.text());
  for (const std::string& line : lines) print_line(line, 0, 1);
  const int lines_drawn = static_cast<int>(lines.size());
  new_lines(1);
  if (results_mode) {
    put_coloured("\x1b[0;37m", std::string(68, ' ') + "% Resp");
    new_lines(1);
  }

  // The caller's own letter for this question, when the caller has a record.
  char own_letter = 0;
  // OwnResponse may hold another caller's record after a scan that found none, so its UserNumber
  // decides whether an arrow may be drawn.
  if (statistics && OwnResponse.UserNumber == UserNumber) {
    const std::string own = OwnResponse.AnswerString.text();
    // Question k's answer is character k - 1; a shorter answer text leaves own_letter at 0, which
    // means no arrow.
    if (static_cast<size_t>(k) <= own.size()) own_letter = own[static_cast<size_t>(k) - 1];
  }

  const std::vector<std::string> answers = split_field(question.Answers.text());
  int n = 0;
  for (const std::string& line : answers) {
    ++n;
    // Answers from the 14th on go into a second column. With one question line and a three-row
    // header in taking mode, answer 14 lands on row 1 + 14 - 9 = 6, beside answer 1.
    if (n > 13) locate(lines_drawn + n - 9, 40);
    const char letter = line.empty() ? ' ' : line[0];
    put_coloured("\x1b[0;1;31m", line.substr(0, 1));
    put_coloured("\x1b[0;1;33m", line.size() > 1 ? line.substr(1, 1) : "");
    const bool marked = menu.is_quiz() && menu.ShowCorrectAnswers == 'Y' && results_mode &&
                        letter == question.CorrectAnswer;
    put_ansi(marked ? "\x1b[0;1;5;36m" : "\x1b[0;1;36m");
    // The asterisk takes the place of the line's third character: "A> Mercury" becomes
    // "A>*Mercury". The width is unchanged, so the padding below still fits.
    if (marked && !door_call.Ansi) {
      print_line("*" + (line.size() > 3 ? line.substr(3) : ""), 0, 0);
    } else {
      print_line(line.size() > 2 ? line.substr(2) : "", 0, 0);
    }
    if (statistics) {
      // Fills the answer up to column 65: "B> Venus" has 8 characters and gets 57 blanks. A line
      // of 65 or more gets none, and its share moves to the right.
      const int padding = 65 - static_cast<int>(line.size());
      if (padding > 0) print_line(std::string(static_cast<size_t>(padding), ' '), 0, 0);
      if (own_letter != 0 && letter == own_letter) {
        put_coloured("\x1b[0;1;37m", " <-");
      } else {
        // As wide as the arrow, so the percentages stay in one column.
        print_line("   ", 0, 0);
      }
      put_coloured("\x1b[0;1;32m",
                   PercentText(tally.chose[static_cast<unsigned char>(letter)], tally.records));
    }
    new_lines(1);
  }
}
