#include "door/results.h"

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/prompts.h"
#include "door/question_display.h"
#include "door/response_file.h"
#include "door/review_access.h"
#include "door/score_summary.h"
#include "door/selection_questions.h"

void ShowResults(const MenuRecord& menu) {
  const ResponseScan scan = ScanResponses(menu);
  if (!ReviewOpen(scan, "There Are No Results On File Yet...",
                  "You Must Answer The Questions Before Viewing The Results!")) {
    return;
  }
  std::vector<QuestionRecord> questions;
  if (!ReadSelectionQuestions(menu, questions)) {
    ShowQuestionsMissing();
    return;
  }
  for (int16_t k = 1; k <= menu.NumberOfQuestions; ++k) {
    const QuestionRecord& question = questions[static_cast<size_t>(k) - 1];
    ShowQuestionHeader(menu, question, k, true, scan.ResponseCount);
    ShowQuestionBody(menu, question, k, true);
    if (k == menu.NumberOfQuestions) break;
    if (question.AnswerCount > 12) {
      locate(22, 1);
    } else {
      new_lines(1);
    }
    ShowTimeLeft();
    put_coloured("\x1b[0;1;32m", "Z-T Door ");
    put_coloured("\x1b[0;1;33m", "Results [");
    put_coloured("\x1b[0;1;31m", "Q");
    put_coloured("\x1b[0;1;33m", "]uit, [");
    put_coloured("\x1b[0;1;31m", "Enter");
    put_coloured("\x1b[0;1;33m", "] = Next : ");
    if (ReadCommand(1) == "Q") break;
  }
  if (menu.is_quiz()) ShowScoreSummary(menu);
}
