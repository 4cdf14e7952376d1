#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/question_file.h"

// The maker's program-wide state: one of each for the whole run. It is not
// reset between the working procedures; each sets what it uses first.
extern QuestionFileHeader CurrentHeader;      // the tag line of the file made or edited
extern QuestionRecord CurrentRecord;          // the question entered, or the record edited
extern int16_t QuestionCount;                 // of the file made (as chosen) or edited
extern std::string Kind;                      // "Q" quiz or "P" poll, while a file is made
extern std::string FileName;                  // base name + ".QUE"
extern std::vector<std::string> WorkingList;  // the lines or answers being typed
extern QuestionFile OpenQuestionFile;         // the file made or edited, while it is

// Empties the working list and gives it n entries.
void ResizeWorkingList(size_t n);
// Closes the question file when it is open.
void CloseAllFiles();
