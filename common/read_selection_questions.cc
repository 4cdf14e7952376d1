#include "common/read_selection_questions.h"

#include <algorithm>
#include <string>

#include "common/response_file.h"
#include "platform/dos/dos_file.h"

SelectionQuestionReader::SelectionQuestionReader(const MenuRecord& menu) {
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty() || menu.NumberOfQuestions < 1) return;
  // A file that cannot be opened for reading is a missing one here.
  DosError error = kDosOk;
  file_ = QuestionFile::open(name, DosAccess::kRead, &error);
  if (error != kDosOk || !file_.is_open()) return;
  available_ =
      static_cast<int16_t>(std::min<int32_t>(file_.count_questions(), menu.NumberOfQuestions));
}

bool SelectionQuestionReader::next(QuestionRecord* question) {
  // Each question is read at its own place: the header before them is never
  // needed here.
  if (read_ >= available_ || !file_.read_record(read_ + 1, question)) return false;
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

std::string ReadSelectionTagLine(const MenuRecord& menu) {
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty()) return "";
  DosError error = kDosOk;
  QuestionFile file = QuestionFile::open(name, DosAccess::kRead, &error);
  if (error != kDosOk || !file.is_open()) return "";
  return file.read_header().TagLine.trimmed();
}
