#include "door/selection_questions.h"

#include <algorithm>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "comms/leave.h"
#include "door/prompts.h"

std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu) {
  std::vector<QuestionRecord> questions;
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty() || file_missing(name) != 0 || menu.NumberOfQuestions < 1) return questions;
  QuestionFile file(name);
  const int32_t available = file.count_questions();
  questions.resize(static_cast<size_t>(std::min<int32_t>(available, menu.NumberOfQuestions)));
  file.read_header();
  for (size_t k = 0; k < questions.size(); ++k) {
    if (!file.read_next(&questions[k])) {  // the file shrank meanwhile
      questions.resize(k);
      break;
    }
  }
  return questions;
}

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
