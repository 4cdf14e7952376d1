#include "door/results.h"

#include <string>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_tally.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/number_text.h"
#include "door/prompts.h"
#include "door/question_display.h"
#include "door/response_scan.h"
#include "door/review_access.h"
#include "door/score_summary.h"
#include "door/selection_questions.h"

void ShowResults(const MenuRecord& menu) {
  // Each page reads the response file once: the first in the same pass that
  // looks for the caller's record, the others for their question alone. The
  // count on the pages and the caller's own record are the first pass's; a
  // page that finds more records than that (another node appended) looks for
  // the caller's record again.
  ResponseTally tally;
  const ResponseScan scan =
      ScanResponses(menu, ResponseBlockSearch([&](const ResponseBlock& block, const int16_t* user) {
                      return tally.add(block, 1, user);
                    }));
  if (!ReviewOpen(scan, "There Are No Results On File Yet...",
                  "You Must Answer The Questions Before Viewing The Results!")) {
    return;
  }
  int32_t own_looked_for_in = scan.ResponseCount;
  int16_t responded = scan.Responded;
  // The walk needs no answer from the caller: it shows the questions the file
  // holds, however few, and says so when some are missing.
  // Each question is read when its page comes: a caller who quits at the
  // first page has read one.
  SelectionQuestionReader questions(menu);
  int16_t found = questions.available();
  QuestionRecord question;
  for (int16_t k = 1; k <= found; ++k) {
    if (!questions.next(&question)) {  // the file shrank meanwhile
      found = static_cast<int16_t>(k - 1);
      break;
    }
    if (k > 1) {
      tally = ResponseTally{};
      ReadResponseBlocks(
          menu, [&](const ResponseBlock& block) { tally.add(block, static_cast<size_t>(k)); });
      if (tally.records != own_looked_for_in) {
        const ResponseScan again = ScanResponses(menu);
        own_looked_for_in = again.ResponseCount;
        responded = again.Responded;
      }
    }
    ShowQuestionHeader(menu, question, k, true, scan.ResponseCount);
    ShowQuestionBody(menu, question, k, true, tally);
    if (k == found) break;
    if (question.AnswerCount > 12) {
      locate(22, 1);
    } else {
      new_lines(1);
    }
    ShowTimeLeft();
    put_coloured(ansi::kLightGreen, "Z-T Door ");
    put_prompt_keys({"Results [", "Q", "]uit, [", "Enter", "] = Next : "});
    if (ReadCommand(1) == "Q") break;
  }
  if (found < menu.NumberOfQuestions) {
    ShowNotice("Only " + NumberText(found) + " Of " + NumberText(menu.NumberOfQuestions) +
               " Questions Were Found...");
  }
  if (!menu.is_quiz()) return;
  // The last pass's sums serve while nothing was appended since.
  const int32_t now = CountResponses(menu);
  if (now == tally.records && now == own_looked_for_in) {
    ShowScoreSummary(menu, tally, responded > 0 ? &OwnResponse : nullptr);
  } else {
    ShowScoreSummary(menu, OwnResponse);
  }
}
