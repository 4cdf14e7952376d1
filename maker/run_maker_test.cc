#include "maker/run_maker.h"

#include "maker/maker_test_support.h"
#include "platform/dos/dos_console.h"
#include "platform/process/program_exit.h"

namespace {

class RunMakerScreen : public MakerTest {};

TEST_F(RunMakerScreen, CommandsAndTheGoodbyeScreen) {
  // An unknown command and one that only begins with M redraw the menu; "m"
  // with an empty kind comes back to it; "e" with an empty name too.
  type("x\nMAKE\nm\n\n\ne\n\n q \n");
  int code = -1;
  try {
    RunMaker();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(line(12), "        Don't Forget To Upload Your New Quiz/Poll To Your Favorite BBS!!!");
  for (int r = 11; r <= 13; ++r) {
    EXPECT_EQ(attr(r, 7), 0x07) << r;
    EXPECT_EQ(attr(r, 8), 0x1F) << r;
    EXPECT_EQ(attr(r, 74), 0x1F) << r;
    EXPECT_EQ(attr(r, 75), 0x07) << r;
  }
  EXPECT_EQ(line(11), "");
  EXPECT_EQ(dos_console_attribute(), 0x07);  // colour 7 on 0 again
}

}  // namespace
