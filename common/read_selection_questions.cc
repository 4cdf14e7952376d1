#include "common/read_selection_questions.h"

#include <algorithm>
#include <string>

#include "common/response_file.h"
#include "platform/dos/dos_file.h"

std::vector<QuestionRecord> ReadSelectionQuestions(const MenuRecord& menu) {
  std::vector<QuestionRecord> questions;
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty() || menu.NumberOfQuestions < 1) return questions;
  {
    // A file that cannot be opened for reading is a missing one here.
    DosError error = kDosOk;
    DosFile probe = DosFile::open(name, DosAccess::kRead, &error);
    if (error != kDosOk || !probe.is_open()) return questions;
  }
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
