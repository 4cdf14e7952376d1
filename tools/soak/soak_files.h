#pragma once

#include <string>
#include <vector>

#include "soak_session.h"

// After the soak: the caller file and the two response files, parsed record
// by record against what every session planned and saw.
struct SoakCaller {
  std::string name;
  const SessionPlan* plan;
  const SessionResult* result;
};

struct FileCounts {
  int records = 0;
  int lost = 0;         // a record the door had certainly written, missing
  int doubled = 0;      // a second record of one caller
  int torn = 0;         // a partial record at the end, or one that is no caller's
  int wrong_owner = 0;  // a response whose answers are not its caller's
};

// The whole file at `path` as its file server holds it now (a network file
// system's client may remember an old length and old pages); empty when missing.
std::string read_fresh(const std::string& path);

// ZTUSERS.DAT: every record one soak caller's name, padded.
FileCounts check_caller_file(const std::string& bytes, const std::vector<SoakCaller>& callers);

// A response file: records of 56 bytes, the caller's number (from the caller
// file's `bytes`), answers, correct count, points.
enum class Taken { kQuiz, kPoll };
FileCounts check_response_file(const std::string& bytes, const std::string& caller_file,
                               const std::vector<SoakCaller>& callers, Taken which);
