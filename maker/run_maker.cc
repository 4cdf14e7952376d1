/*
 * Sets the text mode, then runs menu commands until "Q", which leads to the goodbye screen and the
 * program's end. An unknown command matches no branch, so the menu is simply drawn again.
 */
#include "maker/run_maker.h"

#include <string>

#include "local/console_text.h"
#include "maker/edit_quiz_poll.h"
#include "maker/main_menu.h"
#include "maker/make_new_quiz_poll.h"
#include "maker/maker_state.h"
#include "maker/screen_conventions.h"
#include "platform/bios/bios_video.h"
#include "platform/process/program_exit.h"

namespace {

void say_goodbye() {
  color(kLightGrey);
  cls();
  color(15, 1);
  // 67 blanks match the message's width, so the three rows form one even bar over columns 8 to 74.
  const std::string blanks(67, ' ');
  locate(11, 8);
  print(blanks);
  locate(12, 8);
  print(" Don't Forget To Upload Your New Quiz/Poll To Your Favorite BBS!!! ");
  locate(13, 8);
  print(blanks);
  color(7, 0);
}

}  // namespace

void RunMaker() {
  bios_set_video_mode(3);
  color(7, 0);
  for (;;) {
    const std::string command = MainMenu();
    if (command == "E") {
      EditQuizPoll();
    } else if (command == "M") {
      MakeNewQuizPoll();
    } else if (command == "Q") {
      break;
    }
  }
  say_goodbye();
  // The file is closed first because end_program does not return here.
  CloseAllFiles();
  end_program(0);
}
