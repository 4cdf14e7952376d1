/*
 * Defines the maker's shared state, with helpers to reset the working list and close the question
 * file.
 */
#include "maker/maker_state.h"

QuestionFileHeader CurrentHeader;
QuestionRecord CurrentRecord;
int16_t QuestionCount = 0;
std::string Kind;
std::string FileName;
std::vector<std::string> WorkingList;
QuestionFile OpenQuestionFile;

// assign overwrites existing entries too, so no old text survives when the size stays the same.
void ResizeWorkingList(size_t n) { WorkingList.assign(n, ""); }

void CloseAllFiles() {
  // The check allows repeated calls, such as MakeNewQuizPoll's after each file and again on
  // leaving.
  if (OpenQuestionFile.is_open()) OpenQuestionFile.close();
}
