/*
 * Builds small caller and response files in memory, runs both checks on them and compares all five
 * counts with the expected ones. Every case uses the same three callers, and its responses are
 * checked against its own caller file, so a fault in one file can show in the other's counts.
 */
#include "soak_files.h"

#include <gtest/gtest.h>

#include "common/fixed_field.h"

namespace {

std::string user(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

// Lays out one 56-byte record: the number at 0, answers padded with blanks from 2, and two zero
// numbers at 52 and 54. The answers must fit in 50 characters.
std::string response(int number, const std::string& answers) {
  std::string bytes(56, ' ');
  put_int16(bytes.data(), static_cast<int16_t>(number));
  bytes.replace(2, answers.size(), answers);
  put_int16(bytes.data() + 52, 0);
  put_int16(bytes.data() + 54, 0);
  return bytes;
}

// Three callers: ANN and BOB finished (their records are certain), CAT hung
// up before the welcome ended (hers may be there or not).
struct Soak {
  // `callers` points into these two arrays, so a `Soak` must stay where it was made; a copy's
  // callers would still point into the first one.
  SessionPlan plans[3];
  SessionResult results[3];
  std::vector<SoakCaller> callers;
  Soak() {
    const char* names[] = {"ANN", "BOB", "CAT"};
    for (int i = 0; i < 3; ++i) {
      // The last letter differs, giving ABA, ABB and ABC, so that one caller's answers under
      // another's number can be told apart.
      plans[i].quiz_answers = std::string("AB") + static_cast<char>('A' + i);
      results[i].user_written = results[i].quiz_written = i < 2;
      callers.push_back({names[i], &plans[i], &results[i]});
    }
  }
};

TEST(SoakFiles, EveryKindOfFaultIsCounted) {
  Soak soak;
  const std::string users = user("ANN") + user("BOB");
  // In the torn case the caller file is 53 bytes, and the 3 left over count once. Of its
  // responses, number 7 is beyond the two callers and "xx" is a partial record, which makes 2 torn
  // but only 3 records. CAT is missing throughout and is never counted as lost.
  struct Case {
    const char* what;
    std::string caller_file, responses;
    FileCounts users, quiz;  // records, lost, doubled, torn, wrong owner
  } cases[] = {
      {"all well",
       users,
       response(1, "ABA") + response(2, "ABB"),
       {2, 0, 0, 0, 0},
       {2, 0, 0, 0, 0}},
      {"a lost caller and a lost response",
       user("ANN"),
       response(1, "ABA"),
       {1, 1, 0, 0, 0},
       {1, 1, 0, 0, 0}},
      {"doubled",
       users + user("BOB"),
       response(1, "ABA") + response(2, "ABB") + response(2, "ABB"),
       {3, 0, 1, 0, 0},
       {3, 0, 1, 0, 0}},
      {"torn tails and strangers",
       users + "ANN",
       response(1, "ABA") + response(2, "ABB") + response(7, "ABA") + "xx",
       {2, 0, 0, 1, 0},
       {3, 0, 0, 2, 0}},
      {"answers of another caller",
       users,
       response(1, "ABB") + response(2, "ABB"),
       {2, 0, 0, 0, 0},
       {2, 0, 0, 0, 1}},
  };
  auto same = [](const FileCounts& a, const FileCounts& b) {
    return a.records == b.records && a.lost == b.lost && a.doubled == b.doubled &&
           a.torn == b.torn && a.wrong_owner == b.wrong_owner;
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all cases share the same two checks.
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(same(check_caller_file(c.caller_file, soak.callers), c.users));
    EXPECT_TRUE(
        same(check_response_file(c.responses, c.caller_file, soak.callers, Taken::kQuiz), c.quiz));
  }
}

}  // namespace
