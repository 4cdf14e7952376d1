/*
 * Pins the byte layout of a stored response and which DiskNames may name a file.
 */
#include "common/response_file.h"

#include <gtest/gtest.h>

#include "common/testing/response_records.h"

namespace {

TEST(ResponseFile, RecordLayout) {
  std::string bytes = response(258, "B#A", 2).to_bytes();
  ASSERT_EQ(bytes.size(), 56u);
  // 258 is 0x0102, stored low byte first.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(bytes.substr(2, 50), "B#A" + std::string(47, ' '));
  EXPECT_EQ(bytes.substr(52, 4), std::string("\x02\x00\x14\x00", 4));
  ResponseRecord back = ResponseRecord::from_bytes(bytes.data());
  EXPECT_EQ(back.UserNumber, 258);
  EXPECT_EQ(back.PointsScored, 20);
}

TEST(ResponseFile, OnlyPlainBaseNamesNameFiles) {
  EXPECT_EQ(SelectionFileName(selection("ABC"), ".RES"), "ABC.RES");
  EXPECT_EQ(SelectionFileName(selection("QUIZ1   "), ".QUE"), "QUIZ1.QUE");
  // Trailing blanks are trimmed, but a leading one, as in " AB", stays and makes the name
  // unusable.
  for (const char* bad : {"", "   ", "..\\X", "C:X", "A.B", "A/B", " AB"}) {
    EXPECT_EQ(SelectionFileName(selection(bad), ".RES"), "") << bad;
  }
}

}  // namespace
