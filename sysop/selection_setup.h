#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/menu_file.h"
#include "common/question_file.h"

// What the sysop gives for a selection being added, from disk or from the
// keyboard, before it is saved as a menu record.
struct SelectionSetup {
  char type = 'Q';  // "Q" quiz, "P" poll
  std::string base_name;
  std::string menu_name;
  int32_t questions = 0;
  char show = ' ';  // the three answers: "Y", "N", or a blank for a poll
  char points = ' ';
  char timed = ' ';
  int16_t seconds = 0;  // 0 unless timed

  std::string kind() const { return type == 'Q' ? "Quiz" : "Poll"; }
  // The record to append, added today.
  MenuRecord menu_record() const;
};

// A question file on disk taken up as a selection: its question count, and
// poll or quiz and points from its first question (a file too short for one
// is a quiz without points). Returns that first record.
QuestionRecord TakeUpQuestionFile(QuestionFile& que, SelectionSetup& setup);

// Deletes a response file of the selection's name: one left from an earlier
// selection holds answers to other questions. The DOS error, 0 when there was
// none to delete or it is gone.
int16_t DeleteStaleResponses(const std::string& base_name);

// Prints `heading`, an empty line and the 30-place ruler, and reads a menu
// name by line input after "--> ". A name over 30 characters is refused
// (nullopt) with the warning; an empty line is "".
std::optional<std::string> AskMenuName(const std::string& heading);

// The quiz settings, each after an empty line: show correct answers, worth
// points (when `ask_points`), timed and, when timed, the seconds.
void AskQuizSettings(SelectionSetup& setup, bool ask_points);

// "How Many Seconds Per Question? [1-60] : " until the value, rounded to the
// nearest whole number, lies from 1 to 60.
int16_t AskSeconds();
