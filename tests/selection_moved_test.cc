// A selection removed from the menu while a caller takes a later one moves
// that one's number down: the screen after the quiz, which reads the menu
// again by number, must not show the selection that moved into it.
#include <gtest/gtest.h>

#include <string>

#include "tests/answer_prompt.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"

namespace {

TEST(SelectionMoved, AfterTheQuizARemovalBeforeItSendsTheCallerBackToTheMenu) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  Selection first, second, third;
  first.name = "First Quiz";
  first.disk = "FIRST";
  second.name = "Second Quiz";
  second.disk = "SECOND";
  third.name = "Third Quiz";
  third.disk = "THIRD";
  third.tag = "The third one's tag line";
  write_menu(dir, {first, second, third});
  DoorRun door(dir);
  QuizCaller caller(door, dir);
  door.expect("To Continue");
  door.send(" ");
  door.expect_input("] = Help : ");
  door.send("2\r");
  door.expect_input("] = Quit : ");
  caller.send("T\r");
  caller.answer(1, "A");
  door.expect("To Continue");
  // While the caller is at question 2, a script removes selection 1.
  const CommandRun removed = run_in(dir, "ztsysop", {"remove", "1"});
  ASSERT_EQ(removed.exit_code, 0) << removed.error_output;
  caller.send(" ");
  caller.answer(2, "A");
  const size_t answered = door.received().size();
  door.expect("To Continue");
  caller.send(" ");
  door.expect_input("] = Help : ");
  // From the last answer to the menu's prompt: no selection screen between.
  const std::string after = door.received().substr(answered);
  EXPECT_NE(after.find("Sorry, That Selection Is Not Available Right Now..."), std::string::npos)
      << after;
  EXPECT_EQ(after.find("Selection : "), std::string::npos) << after;
  EXPECT_EQ(after.find("The third one's tag line"), std::string::npos) << after;
  // The answers went to the selection taken.
  EXPECT_EQ(dir.read_file("SECOND.RES"), response_bytes(1, "AA", 2, 0));
  EXPECT_FALSE(dir.exists("THIRD.RES"));
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

}  // namespace
