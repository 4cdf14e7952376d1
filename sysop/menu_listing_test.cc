/*
 * Checks the listing's line format directly, and the paged listing through a simulated screen. The
 * screen tests write a menu file, queue any keys, call ShowMenuListing and read rows back; a test
 * that runs the listing again resets the screen first.
 */
#include "sysop/menu_listing.h"

#include <gtest/gtest.h>

#include "sysop/sysop_state.h"
#include "sysop/sysop_test_support.h"

namespace {

class MenuListingTest : public SysopTest {};

// The records carry settings the line must not show: the untimed quiz has 45 seconds but reads
// "No", and the poll's flags are all on but read "n/a". Type 'X' lists as a poll. Of 100 questions
// only the last two digits show, "00", while menu number 105 stays whole.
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
      {105, odd, "105 Odd Type                       Poll 00  n/a n/a  n/a 12/31/92 ODDTYPE1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuListingLine(c.number, c.record), c.line);
}

TEST_F(MenuListingTest, ListsTheFileUnderItsHeadingAndSetsTheCount) {
  write_menu({menu("First", "ONE"), menu("Second", "TWO", 'P', 4)});
  ShowMenuListing();
  EXPECT_EQ(MenuCount, 2);
  EXPECT_EQ(CurrentMenu.DiskName.trimmed(), "TWO");
  // The title has 35 characters, so centring it in 80 columns leaves 22 blanks before it.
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
  // The text read above ends without the message's trailing blank; the raw row shows that it was
  // printed.
  EXPECT_EQ(row(3).substr(0, 22), "Menu File Is Empty... ");
  EXPECT_TRUE(dir_.exists(kMenuFileName));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
}

TEST_F(MenuListingTest, PausesAfterEachScreenfulAndShowsLongNumbersWhole) {
  std::vector<MenuRecord> records;
  for (int n = 1; n <= 105; ++n)
    records.push_back(menu("Sel " + std::to_string(n), "S" + std::to_string(n)));
  write_menu(records);
  // From row 5 on the first screen: 19 lines, the pause's empty line on row
  // 24 and its prompt on row 25.
  EXPECT_THROW(ShowMenuListing(), KeysRanOut);
  EXPECT_EQ(line(5).substr(0, 8), " 1 Sel 1");
  EXPECT_EQ(line(23).substr(0, 9), "19 Sel 19");
  EXPECT_EQ(line(24), "");
  EXPECT_EQ(line(25), "Press Any Key To Continue");
  // Then 23 lines a screen, from the pause's empty line on; the key is not
  // shown.
  reset_pc_screen();
  write_menu(records);
  // Four keys for four pauses: after 19 lines, then after 42, 65 and 88. The last 17 lines, 89 to
  // 105, end on row 24, which puts 89 on row 8.
  type("xxxx");
  ShowMenuListing();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(MenuCount, 105);
  EXPECT_EQ(line(25), "");
  EXPECT_EQ(line(24).substr(0, 14), "105 Sel 105   ");
  // A line is 73 characters with a two-digit number; the third digit moves it along by one.
  EXPECT_EQ(line(24).size(), 74u);
  EXPECT_EQ(line(23).substr(0, 9), "104 Sel 1");
  // The next screen begins on the pause's empty line: no gap in the list.
  EXPECT_EQ(line(8).substr(0, 9), "89 Sel 89");
  EXPECT_EQ(line(7).substr(0, 9), "88 Sel 88");
  EXPECT_EQ(line(6).substr(0, 9), "87 Sel 87");
  EXPECT_EQ(times_shown("Press Any Key To Continue"), 0);

  // A menu that fits on the screen never pauses.
  reset_pc_screen();
  // Exactly the 19 lines of rows 5 to 23. The pause comes only before a further line, so a list
  // that just fills the screen ends without one.
  records.resize(19);
  write_menu(records);
  ShowMenuListing();
  EXPECT_EQ(line(23).substr(0, 9), "19 Sel 19");
  EXPECT_EQ(times_shown("Press Any Key To Continue"), 0);
}

}  // namespace
