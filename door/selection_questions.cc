#include "door/selection_questions.h"

#include "common/menu_file.h"
#include "common/question_file.h"
#include "door/prompts.h"

bool SelectionCanBeTaken(const MenuRecord& menu, const std::vector<QuestionRecord>& questions) {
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
