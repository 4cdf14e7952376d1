/*
 * Drives RemoveSelection with typed keys against a menu of three selections and checks the menu
 * file's bytes, the screen and the keys left over. The whole dialogue is queued before the call,
 * so a string must hold just the keys that will be taken, with a final blank where the dialogue
 * ends in a wait for a key.
 */
#include "sysop/remove_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sysop/sysop_test_support.h"

namespace {

class RemoveSelectionTest : public SysopTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the menu and question files are written.
    SysopTest::SetUp();
    write_menu({one_, two_, three_});
    write_questions("TWO.QUE", {question(1)});
  }
  MenuRecord one_ = menu("One", "ONE");
  MenuRecord two_ = menu("Two", "TWO", 'P', 1);
  MenuRecord three_ = menu("Three", "THREE");
};

TEST_F(RemoveSelectionTest, NumberWithAFractionRemovesThatSelectionAfterTwoYeses) {
  const std::string que = dir_.read("TWO.QUE");
  // 2.9 picks selection 2, the two letters show that either case is a yes, and the blank answers
  // the key wait.
  type("2.9\ny\nY\n ");
  RemoveSelection();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(dir_.read(kMenuFileName), one_.to_bytes() + three_.to_bytes());
  EXPECT_EQ(dir_.read("TWO.QUE"), que);
  EXPECT_FALSE(dir_.exists(kMenuWorkFileName));
  EXPECT_TRUE(
      shows("               Type: Poll\n"
            "          Menu Name: Two\n"
            "          Disk Name: TWO.QUE\n"
            "Number Of Questions: 1\n\n"
            "Delete This Selection? [y/N] : y\n\n"
            "Are You Sure? [y/N] : Y\n\n"
            "Selection Deleted...\n\n"
            "Press Any Key To Continue\n"))
      << screen();
}

TEST_F(RemoveSelectionTest, RefusedNumberOrANoKeepsTheMenu) {
  const std::string before = dir_.read(kMenuFileName);
  // In turn: zero, a bare Enter, a number past the three records, no number at all, a no to the
  // first question, a no to the second, and a bare Enter as the first answer. None ends in a key
  // wait, so no blank follows.
  for (const std::string keys : {"0\n", "\n", "4\n", "x\n", "1\nn\n", "1\ny\nn\n", "1\n\n"}) {
    SCOPED_TRACE(keys);
    type(keys);
    RemoveSelection();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(dir_.read(kMenuFileName), before);
  }
}

TEST_F(RemoveSelectionTest, RemovingTheFirstMovesTheOthersUp) {
  type("1\ny\ny\n ");
  RemoveSelection();
  EXPECT_EQ(dir_.read(kMenuFileName), two_.to_bytes() + three_.to_bytes());
}

TEST_F(RemoveSelectionTest, TheOnlySelectionLeavesAnEmptyMenuFile) {
  write_menu({one_});
  type("1\ny\ny\n ");
  RemoveSelection();
  EXPECT_TRUE(dir_.exists(kMenuFileName));
  EXPECT_EQ(dir_.read(kMenuFileName), "");
  EXPECT_TRUE(shows("Selection Deleted..."));
}

TEST_F(RemoveSelectionTest, EmptyMenuWaitsForAKeyWithoutAskingANumber) {
  write_menu({});
  type(" ");
  RemoveSelection();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shows("Menu File Is Empty...\n\nPress Any Key To Continue\n"));
  EXPECT_FALSE(shows("Enter NUMBER"));
}

}  // namespace

namespace {

TEST_F(RemoveSelectionTest, MenuFileThatCannotBeDeletedStaysWhole) {
  const std::string before = dir_.read(kMenuFileName);
  // With write permission gone the old menu file counts as one that cannot be deleted, which leads
  // to the first failure message.
  std::filesystem::permissions(dir_.host(kMenuFileName), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read);
  type("2\ny\ny\n ");
  RemoveSelection();
  EXPECT_TRUE(shows("Unable To Delete Old Menu File...\n\nPress Any Key To Continue"));
  EXPECT_EQ(dir_.read(kMenuFileName), before);
}

}  // namespace
