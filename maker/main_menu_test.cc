#include "maker/main_menu.h"

#include "maker/maker_test_support.h"

namespace {

class MainMenuScreen : public MakerTest {};

TEST_F(MainMenuScreen, DrawsTheBoxesInTheirColours) {
  type("e\n");
  EXPECT_EQ(MainMenu(), "E");
  EXPECT_EQ(row(1).substr(13, 52), "\xC9" + std::string(50, '\xCD') + "\xBB");
  EXPECT_EQ(row(2).substr(13, 52), "\xBA Z-T Maker v1.5" + std::string(34, ' ') + " \xBA");
  EXPECT_EQ(row(3).substr(13, 52), "\xC8" + std::string(50, '\xCD') + "\xBC");
  EXPECT_EQ(row(7).substr(24, 29), "\xC9" + std::string(27, '\xCD') + "\xBB");
  EXPECT_EQ(row(8).substr(24, 29), "\xBA (E> Edit A Quiz/Poll      \xBA");
  EXPECT_EQ(row(9).substr(24, 29), "\xBA (M> Make A New Quiz/Poll  \xBA");
  EXPECT_EQ(row(10).substr(24, 29), "\xBA (Q> Quit - Exit Program   \xBA");
  EXPECT_EQ(row(11).substr(24, 29), "\xC8" + std::string(27, '\xCD') + "\xBC");
  EXPECT_EQ(line(15), "              Z-T Maker Command : e");
  EXPECT_EQ(attr(1, 14), 0x03);  // title frame cyan
  EXPECT_EQ(attr(2, 16), 0x0F);  // title white
  EXPECT_EQ(attr(8, 25), 0x01);  // command box blue
  EXPECT_EQ(attr(8, 27), 0x03);  // "(" cyan
  EXPECT_EQ(attr(8, 28), 0x0C);  // "E" light red
  EXPECT_EQ(attr(8, 29), 0x03);  // ">" cyan
  EXPECT_EQ(attr(8, 31), 0x0E);  // item yellow
  EXPECT_EQ(attr(8, 53), 0x01);
  EXPECT_EQ(attr(15, 15), 0x0A);  // "Z-T Maker " light green
  EXPECT_EQ(attr(15, 25), 0x0E);  // "Command : " yellow
  EXPECT_EQ(attr(15, 35), 0x0F);  // the typing white
}

TEST_F(MainMenuScreen, ReturnsTheCommandUpperCasedAndNeverEmpty) {
  struct Case {
    const char* keys;
    const char* command;
  };
  const Case cases[] = {{"  m  \n", "M"}, {"q\n", "Q"}, {"EXIT\n", "EXIT"}, {"\n   \nm\n", "M"}};
  for (const Case& c : cases) {
    type(c.keys);
    EXPECT_EQ(MainMenu(), c.command) << c.keys;
    EXPECT_EQ(keys_left(), 0u);
  }
  // Enter alone leaves the menu on screen and puts the prompt again on row 15.
  type("\n");
  EXPECT_THROW(MainMenu(), KeysRanOut);
  EXPECT_EQ(line(15), "              Z-T Maker Command :");
  EXPECT_EQ(pc_screen().cursor_row(), 14);
  EXPECT_EQ(pc_screen().cursor_column(), 34);
}

}  // namespace
