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

SelectionQuestionFile ReadSelectionQuestionFile(const MenuRecord& menu) {
  SelectionQuestionFile read;
  const std::string name = SelectionFileName(menu, ".QUE");
  if (name.empty()) return read;
  DosError error = kDosOk;
  const DosFile file = DosFile::open(name, DosAccess::kRead, &error);
  if (error != kDosOk || !file.is_open()) return read;
  int64_t length = 0;
  check_dos(file.length(&length), name);
  const int32_t wanted = menu.NumberOfQuestions < 1 ? 0
                                                    : std::min<int32_t>(questions_in_length(length),
                                                                        menu.NumberOfQuestions);
  std::string bytes(static_cast<size_t>(question_position(wanted + 1)), ' ');
  size_t got = 0;
  check_dos(file.read_at(0, bytes.data(), bytes.size(), &got), name);
  // A file shorter than its header reads as what it holds, then blanks; one
  // that shrank meanwhile gives the whole records it still held.
  read.tag_line =
      QuestionFileHeader::from_bytes(bytes.substr(0, QuestionFileHeader::kSize)).TagLine.trimmed();
  for (int32_t k = 1; k <= wanted; ++k) {
    const auto at = static_cast<size_t>(question_position(k));
    if (at + QuestionRecord::kSize > got) break;
    read.questions.push_back(QuestionRecord::from_bytes(bytes.substr(at, QuestionRecord::kSize)));
  }
  return read;
}
