/*
 * Loads a selection's questions and decides whether they are enough to take it. The reader fixes
 * its limit when it opens the file, ReadSelectionQuestions drains it into a vector, and
 * SelectionCanBeTaken then judges that vector against the menu entry.
 */
#include "door/selection_questions.h"

#include <algorithm>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "comms/leave.h"
#include "door/prompts.h"

SelectionQuestionReader::SelectionQuestionReader(const MenuRecord& menu) {
  const std::string name = SelectionFileName(menu, ".QUE");
  // Leaving here keeps available_ at 0, so next() returns false without touching the file.
  if (name.empty() || file_missing(name) != 0 || menu.NumberOfQuestions < 1) return;
  file_ = QuestionFile(name);
  available_ = static_cast<int16_t>(std::min<int32_t>(file_.count_questions(), menu.NumberOfQuestions));
  file_.read_header();
}

bool SelectionQuestionReader::next(QuestionRecord* question) {
  if (read_ >= available_ || !file_.read_next(question)) return false;
  ++read_;
  return true;
}

std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu) {
  SelectionQuestionReader reader(menu);
  std::vector<QuestionRecord> questions(static_cast<size_t>(reader.available()));
  for (size_t k = 0; k < questions.size(); ++k) {
    if (!reader.next(&questions[k])) {  // the file shrank meanwhile
      questions.resize(k);
      break;
    }
  }
  return questions;
}

bool SelectionCanBeTaken(const MenuRecord& menu, const std::vector<QuestionRecord>& questions) {
  // The test for less than 1 is needed besides the size: with a count of 0 an empty vector would
  // pass.
  if (menu.NumberOfQuestions < 1 ||
      questions.size() < static_cast<size_t>(menu.NumberOfQuestions)) {
    return false;
  }
  if (menu.Timed == 'Y') return true;
  for (const QuestionRecord& question : questions) {
    if (question.AnswerCount < 1) return false;
  }
  return true;
}

void ShowQuestionsMissing() { ShowNotice("Sorry, That Selection Is Not Available Right Now..."); }
