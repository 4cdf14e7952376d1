/*
 * Builds the menu entry, question file and response records that tests run a quiz or poll on. The
 * questions go into TestSelection, which writes TEST.QUE and returns the menu entry that names it.
 * TestResponse and ResponseBytes give the bytes a response file is preset with or compared to.
 */
#pragma once

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "door/response_scan.h"

// For tests: a selection made on disk in the current directory.

inline QuestionRecord TestQuestion(const std::string& text, const std::vector<std::string>& answers,
                                   char correct, int16_t points = 0) {
  QuestionRecord q;
  q.QuestionText = join_lines({text});
  set_answers(q, answers);
  q.CorrectAnswer = correct;
  q.PointValue = points;
  return q;
}

// A quiz (type 'Q') or poll ('P') named TEST with the given questions.
inline MenuRecord TestSelection(char type, const std::vector<QuestionRecord>& questions,
                                char show_correct = 'Y', char points = 'N', char timed = 'N',
                                int16_t seconds = 0) {
  MenuRecord menu;
  menu.MenuName = "Test Quiz";
  menu.DiskName = "TEST";
  menu.Type = type;
  // The count follows the list, so entry and file agree until a test changes the entry.
  menu.NumberOfQuestions = static_cast<int16_t>(questions.size());
  menu.ShowCorrectAnswers = show_correct;
  menu.PointValues = points;
  menu.Timed = timed;
  menu.SecondsPerQuestion = seconds;
  menu.DateAdded = "01/05/93";
  QuestionFileHeader header;
  header.TagLine = "A test selection";
  create_question_file("TEST.QUE", header, questions);
  return menu;
}

inline ResponseRecord TestResponse(int16_t user, const std::string& answers, int16_t correct = 0,
                                   int16_t points = 0) {
  ResponseRecord r;
  r.UserNumber = user;
  r.AnswerString = answers;
  r.CorrectCount = correct;
  r.PointsScored = points;
  return r;
}

inline std::string ResponseBytes(const std::vector<ResponseRecord>& records) {
  std::string bytes;
  // No separator goes between records; the second starts where the first one's bytes end.
  for (const ResponseRecord& r : records) bytes += r.to_bytes();
  return bytes;
}

inline std::string CallerField(const std::string& name) {
  // Pads to 25 characters, so a name of 4 gets 21 blanks; longer names must not be passed.
  return name + std::string(25 - name.size(), ' ');
}
