#include "door/top_ten.h"

#include <gtest/gtest.h>

#include "door/door_screen_test_support.h"
#include "door/selection_test_support.h"

namespace {

class TopTen : public DoorScreenTest {
 protected:
  // Callers 1 to n named CALLER A, CALLER B, ...
  void WriteCallers(int n) {
    std::string users;
    // A field's place in the file is the caller's number, so i = 0 writes caller 1.
    for (int i = 0; i < n; ++i) users += CallerField(std::string("CALLER ") + char('A' + i));
    dir_.write("ZTUSERS.DAT", users);
  }
  std::string Row(const std::string& indent, const std::string& name, const std::string& pct,
                  const std::string& points = "") {
    // The name keeps the padding it has in the caller file, 25 characters, so the percentages line
    // up.
    return indent + CallerField(name) + "  " + pct + points;
  }
  const QuestionRecord q_ = TestQuestion("Q?", {"Yes", "No"}, 'A');
};

TEST_F(TopTen, TwelveResponsesShowTenRowsAndTheEleventhPlace) {
  MenuRecord menu = TestSelection('Q', {q_, q_, q_, q_});
  WriteCallers(12);
  CallerName = "CALLER K";
  UserNumber = 11;
  std::vector<ResponseRecord> responses;
  // Callers A..L with 4, 4, 4, 3, 3, ... right answers: K (11th to finish) ranks 11th.
  const int16_t correct[12] = {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 0};
  for (int i = 0; i < 12; ++i) {
    // The answer strings are all alike; the ranking goes by the stored count of right answers.
    responses.push_back(TestResponse(static_cast<int16_t>(i + 1), "AAAA", correct[i]));
  }
  dir_.write("TEST.RES", ResponseBytes(responses));
  ShowTopTen(menu);
  const std::string indent(23, ' ');
  // "Test Quiz" has 9 characters, and (52 - 9) / 2 gives an indent of 21.
  EXPECT_EQ(line(1), std::string(21, ' ') + "Z-T Door Top 10 Scores For Test Quiz");
  EXPECT_EQ(line(2), "");
  EXPECT_EQ(line(3), indent + "User Name                     Pct");
  EXPECT_EQ(line(4), Row(indent, "CALLER A", "100.0%"));
  EXPECT_EQ(line(7), Row(indent, "CALLER D", " 75.0%"));
  EXPECT_EQ(line(13), Row(indent, "CALLER J", " 25.0%"));
  EXPECT_EQ(line(14), "");
  EXPECT_EQ(line(15), std::string(33, ' ') + "You Rank 11th");
  EXPECT_FALSE(shows("CALLER K "));
}

TEST_F(TopTen, PointsRankOverRightAnswersAndMatchingNamesBlink) {
  // Colours must reach the screen, or there would be no blink attribute to read.
  door_call.Ansi = true;
  MenuRecord menu = TestSelection('Q', {q_, q_, q_, q_, q_}, 'Y', 'Y');
  dir_.write("ZTUSERS.DAT",
             CallerField("ANN LEE") + CallerField("BOB KING") + CallerField("ANN LEEDS"));
  UserNumber = 1;
  // Caller 2 has only 2 right against caller 1's 5, but leads with 30 points to 20.
  dir_.write("TEST.RES", ResponseBytes({TestResponse(1, "A", 5, 20), TestResponse(2, "A", 2, 30),
                                        TestResponse(3, "A", 1, 20)}));
  ShowTopTen(menu);
  const std::string indent(18, ' ');
  EXPECT_EQ(line(3), indent + "User Name                     Pct   Points");
  EXPECT_EQ(line(4), Row(indent, "BOB KING", " 40.0%", "      30"));
  EXPECT_EQ(line(5), Row(indent, "ANN LEE", "100.0%", "      20"));
  EXPECT_EQ(line(6), Row(indent, "ANN LEEDS", " 20.0%", "      20"));
  // Both names holding ANN LEE blink; the rank is the first of them.
  auto blinks = [](int line_number) {
    // at() counts rows from 0 where line() counts from 1. Column 18 is the first letter after the
    // indent, and 0x80 is the blink bit.
    return (pc_screen().at(line_number - 1, 18).attr & 0x80) != 0;
  };
  EXPECT_FALSE(blinks(4));
  EXPECT_TRUE(blinks(5));
  EXPECT_TRUE(blinks(6));
  EXPECT_EQ(line(8), std::string(33, ' ') + "You Rank 2nd");
}

// A name's control bytes (an escape sequence from a drop file) are drawn as
// blanks, each in its place; the caller file keeps them.
TEST_F(TopTen, ControlBytesInANameShowAsBlanks) {
  MenuRecord menu = TestSelection('Q', {q_});
  const std::string raw = std::string("EVE\x1b[2J\x1b]0;owned\x07X\x7f");
  dir_.write("ZTUSERS.DAT", CallerField("ANN") + CallerField(raw));
  CallerName = "ANN";
  UserNumber = 1;
  dir_.write("TEST.RES", ResponseBytes({TestResponse(1, "A", 1), TestResponse(2, "A", 1)}));
  ShowTopTen(menu);
  const std::string indent(23, ' ');
  EXPECT_EQ(line(5), Row(indent, "EVE [2J ]0;owned X ", "100.0%"));
  // The second name starts at byte 25. Only the copy sent to the screen is changed.
  EXPECT_EQ(dir_.read("ZTUSERS.DAT").substr(25), CallerField(raw));
}

TEST_F(TopTen, NoticesAndTheSysopWithoutARank) {
  MenuRecord poll = TestSelection('P', {q_});
  // Polls are turned away before a file is read, so none has to exist yet.
  ShowTopTen(poll);
  EXPECT_TRUE(shows("There Are No Scores For Polls..."));

  MenuRecord quiz = TestSelection('Q', {q_});
  ShowTopTen(quiz);
  EXPECT_TRUE(shows("There Are No Stats On File Yet..."));

  WriteCallers(2);
  // Only caller 2 has responded, so there are scores, but none belongs to the current caller.
  dir_.write("TEST.RES", ResponseBytes({TestResponse(2, "A", 1)}));
  ShowTopTen(quiz);
  EXPECT_TRUE(shows("You Must Answer The Questions Before Viewing The Stats!"));

  CallerName = "SYSOP";
  // The sysop may look without a record, and having none means no rank line.
  SysopCaller = true;
  ShowTopTen(quiz);
  EXPECT_EQ(line(4), Row(std::string(23, ' '), "CALLER B", "100.0%"));
  EXPECT_FALSE(shows("You Rank"));
}

TEST_F(TopTen, CallerNoLongerInTheCallerFileRanksZeroth) {
  MenuRecord menu = TestSelection('Q', {q_});
  WriteCallers(1);
  // The number still finds a record, so the screen opens, but no stored name matches and the rank
  // stays 0.
  CallerName = "SOMEONE ELSE";
  UserNumber = 1;
  dir_.write("TEST.RES", ResponseBytes({TestResponse(1, "A", 1)}));
  ShowTopTen(menu);
  EXPECT_TRUE(shows(std::string(33, ' ') + "You Rank 0th")) << screen();
}

TEST_F(TopTen, EqualScoresAcrossTheTenthPlaceRankInFileOrder) {
  MenuRecord menu = TestSelection('Q', {q_, q_}, 'Y', 'Y');
  WriteCallers(14);
  // A to H score 30 points, I to M tie on 20, N has 10. The tie is cut after
  // its first two (I, J); L, the 12th to finish, ranks 12th.
  std::vector<ResponseRecord> responses;
  for (int i = 0; i < 14; ++i) {
    // Everyone has one right answer of two, so points alone set the order.
    const int16_t points = i < 8 ? 30 : i < 13 ? 20 : 10;
    responses.push_back(TestResponse(static_cast<int16_t>(i + 1), "AA", 1, points));
  }
  dir_.write("TEST.RES", ResponseBytes(responses));
  CallerName = "CALLER L";
  UserNumber = 12;
  ShowTopTen(menu);
  const std::string indent(18, ' ');
  EXPECT_EQ(line(11), Row(indent, "CALLER H", " 50.0%", "      30"));
  EXPECT_EQ(line(12), Row(indent, "CALLER I", " 50.0%", "      20"));
  EXPECT_EQ(line(13), Row(indent, "CALLER J", " 50.0%", "      20"));
  EXPECT_EQ(line(14), "");
  // L is not among the ten rows, so its place is counted beyond them: eight callers with 30
  // points, then I, J and K, who finished earlier on the same 20.
  EXPECT_EQ(line(15), std::string(33, ' ') + "You Rank 12th");
}

}  // namespace
