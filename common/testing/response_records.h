#pragma once

#include <cstdint>
#include <string>

#include "common/menu_file.h"
#include "common/response_file.h"

// For tests: a menu entry naming only its files, and a response record whose
// points are ten for each right answer.
inline MenuRecord selection(const std::string& disk) {
  MenuRecord menu;
  menu.DiskName = disk;
  return menu;
}

inline ResponseRecord response(int16_t user, const std::string& answers, int16_t correct) {
  ResponseRecord r;
  r.UserNumber = user;
  r.AnswerString = answers;
  r.CorrectCount = correct;
  r.PointsScored = static_cast<int16_t>(correct * 10);
  return r;
}
