#include "door/selection_questions.h"

#include "common/menu_file.h"
#include "common/question_file.h"
#include "comms/leave.h"
#include "door/prompts.h"
#include "door/response_file.h"

bool ReadSelectionQuestions(const MenuRecord& menu, std::vector<QuestionRecord>& questions) {
  questions.clear();
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty() || file_missing(name) != 0) return false;
  QuestionFile file(name);
  if (file.count_questions() < menu.NumberOfQuestions) return false;
  file.read_header();
  questions.resize(static_cast<size_t>(menu.NumberOfQuestions > 0 ? menu.NumberOfQuestions : 0));
  for (QuestionRecord& question : questions) {
    if (!file.read_next(&question)) return false;
    // No letter would ever be accepted for such a question.
    if (question.AnswerCount < 1) return false;
  }
  return true;
}

void ShowQuestionsMissing() { ShowNotice("Sorry, That Selection Is Not Available Right Now..."); }
