#include "sysop/menu_listing.h"

#include <gtest/gtest.h>

#include "sysop/sysop_state.h"
#include "sysop/sysop_test_support.h"

namespace {

class MenuListingTest : public SysopTest {};

TEST_F(MenuListingTest, ColumnsShowEverySetting) {
  MenuRecord timed = menu("Timed Quiz", "TIMED", 'Q', 12);
  timed.PointValues = 'Y';
  timed.Timed = 'Y';
  timed.SecondsPerQuestion = 30;
  MenuRecord untimed = menu("Untimed", "UNTIM", 'Q', 5);
  untimed.ShowCorrectAnswers = 'N';
  untimed.SecondsPerQuestion = 45;
  MenuRecord poll = menu("A Poll", "POLL", 'P', 3);
  poll.ShowCorrectAnswers = poll.PointValues = poll.Timed = 'Y';
  poll.SecondsPerQuestion = 20;
  MenuRecord odd = menu("Odd Type", "ODDTYPE1", 'X', 100);
  struct Case {
    int number;
    MenuRecord record;
    std::string line;
  } cases[] = {
      {7, timed, " 7 Timed Quiz                     Quiz 12  Yes Yes   30 12/31/92    TIMED"},
      {1, untimed, " 1 Untimed                        Quiz  5   No  No   No 12/31/92    UNTIM"},
      {12, poll, "12 A Poll                         Poll  3  n/a n/a  n/a 12/31/92     POLL"},
      {105, odd, "05 Odd Type                       Poll 00  n/a n/a  n/a 12/31/92 ODDTYPE1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuListingLine(c.number, c.record), c.line);
}

TEST_F(MenuListingTest, ListsTheFileUnderItsHeadingAndSetsTheCount) {
  write_menu({menu("First", "ONE"), menu("Second", "TWO", 'P', 4)});
  ShowMenuListing();
  EXPECT_EQ(MenuCount, 2);
  EXPECT_EQ(CurrentMenu.DiskName.trimmed(), "TWO");
  EXPECT_EQ(line(1), std::string(22, ' ') + "Z-T Door -  Menu Of Polls & Quizzes");
  EXPECT_EQ(line(3), "No           Menu Name            Type #? Show Pts Time   Date   Filename");
  EXPECT_EQ(line(4), "-- ------------------------------ ---- -- ---- --- ---- -------- --------");
  EXPECT_EQ(line(5).substr(0, 9), " 1 First ");
  EXPECT_EQ(line(6).substr(0, 9), " 2 Second");
  EXPECT_EQ(line(7), "");
}

TEST_F(MenuListingTest, MissingMenuIsEmptyAndMadeEmpty) {
  ShowMenuListing();
  EXPECT_EQ(MenuCount, 0);
  EXPECT_EQ(
      screen().substr(0, 81),
      std::string(22, ' ') + "Z-T Door -  Menu Of Polls & Quizzes\n\nMenu File Is Empty...\n");
  EXPECT_EQ(row(3).substr(0, 22), "Menu File Is Empty... ");
  EXPECT_TRUE(dir_.exists(kMenuFileName));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
}

}  // namespace
