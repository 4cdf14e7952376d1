#include "door/response_scan.h"

#include <gtest/gtest.h>

#include "common/testing/response_records.h"
#include "door/door_state.h"
#include "platform/testing/test_dir.h"

namespace {

TEST(ResponseFile, ScanAndAppend) {
  TestDir dir;
  MenuRecord menu = selection("ABC");
  UserNumber = 7;
  ResponseScan none = ScanResponses(menu);
  EXPECT_EQ(none.Responded, 0);
  EXPECT_EQ(none.ResponseCount, 0);
  EXPECT_FALSE(dir.exists("ABC.RES"));  // scanning creates nothing

  // 115 bytes: two records and a partial third, which the next append covers.
  dir.write("ABC.RES", response(3, "A", 1).to_bytes() + response(5, "B", 0).to_bytes() + "xxx");
  ResponseScan other = ScanResponses(menu);
  EXPECT_EQ(other.Responded, 0);
  EXPECT_EQ(other.ResponseCount, 2);
  EXPECT_EQ(OwnResponse.UserNumber, 5);  // the last record, not the caller's

  AppendResponse(menu, response(7, "CD", 2));
  EXPECT_EQ(dir.read("ABC.RES").size(), 168u);
  EXPECT_EQ(dir.read("ABC.RES").substr(112), response(7, "CD", 2).to_bytes());
  OwnResponse = ResponseRecord{};
  ResponseScan own = ScanResponses(menu);
  EXPECT_EQ(own.Responded, 1);
  EXPECT_EQ(own.ResponseCount, 3);
  EXPECT_EQ(OwnResponse.AnswerString.trimmed(), "CD");
}

TEST(ResponseFile, BlocksHandOutEveryRecordInPlaceAndTheScanFindsTheCallerOnTheWay) {
  TestDir dir;
  MenuRecord menu = selection("BIG");
  UserNumber = 7;
  // Several blocks' worth, the caller's record near the end.
  std::string bytes;
  for (int n = 1; n <= 6000; ++n) {
    bytes += response(static_cast<int16_t>(n == 5999 ? 7 : 1000 + n % 50), "ABCD", 3).to_bytes();
  }
  dir.write("BIG.RES", bytes + "partial");
  int32_t seen = 0;
  int64_t correct = 0;
  ResponseScan scan = ScanResponses(menu, [&](const ResponseBlock& block) {
    for (size_t i = 0; i < block.size(); ++i) {
      EXPECT_EQ(block.answer(i, 2), 'B');
      correct += block.correct_count(i);
    }
    seen += static_cast<int32_t>(block.size());
  });
  EXPECT_EQ(scan.Responded, 1);
  EXPECT_EQ(scan.ResponseCount, 6000);
  EXPECT_EQ(seen, 6000);
  EXPECT_EQ(correct, 18000);
  EXPECT_EQ(OwnResponse.UserNumber, 7);
  EXPECT_EQ(ReadResponseBlocks(menu, [](const ResponseBlock&) {}), 6000);
  EXPECT_EQ(CountResponses(menu), 6000);
  EXPECT_EQ(CountResponses(selection("NONE")), 0);
  EXPECT_EQ(ReadResponseBlocks(selection("NONE"), [](const ResponseBlock&) {}), 0);
  EXPECT_FALSE(dir.exists("NONE.RES"));
}

TEST(ResponseFile, AKeptScanAnswersOnlyWhileTheFileIsUnchanged) {
  TestDir dir;
  MenuRecord menu = selection("ABC");
  UserNumber = 7;
  const std::string two = response(3, "A", 1).to_bytes() + response(5, "B", 0).to_bytes();
  dir.write("ABC.RES", two);
  {
    KeepResponseScans keep;
    EXPECT_EQ(ScanResponses(menu).Responded, 0);
    // Another node appends the caller's own record: seen at once.
    dir.write("ABC.RES", two + response(7, "C", 1).to_bytes());
    ResponseScan appended = ScanResponses(menu);
    EXPECT_EQ(appended.Responded, 1);
    EXPECT_EQ(appended.ResponseCount, 3);
    // The same length with the record the scan ended on changed: read again.
    dir.write("ABC.RES", two + response(8, "C", 1).to_bytes());
    EXPECT_EQ(ScanResponses(menu).Responded, 0);
    EXPECT_EQ(OwnResponse.UserNumber, 8);
    // The caller's own append is known without a read.
    AppendResponse(menu, response(7, "D", 2));
    OwnResponse = ResponseRecord{};
    ResponseScan own = ScanResponses(menu);
    EXPECT_EQ(own.Responded, 1);
    EXPECT_EQ(own.ResponseCount, 4);
    EXPECT_EQ(OwnResponse.AnswerString.trimmed(), "D");
  }
  // Once no screen keeps scans, every scan reads: here a file of the same
  // length whose last record is the same but whose first is the caller's.
  dir.write("ABC.RES", response(7, "E", 1).to_bytes() + response(5, "B", 0).to_bytes() +
                           response(8, "C", 1).to_bytes() + response(7, "D", 2).to_bytes());
  EXPECT_EQ(ScanResponses(menu).Responded, 1);
  EXPECT_EQ(OwnResponse.AnswerString.trimmed(), "E");
}

}  // namespace
