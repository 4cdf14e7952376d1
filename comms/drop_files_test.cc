/*
 * Writes small drop files into a test directory, runs a reader on them and compares what it left
 * in door_call with the values written. The readers hand back their results through that one
 * global, so the fixture resets it around every test, and a test that reads a second time for new
 * values calls fresh first. Line texts start from a list of strings that lines_of turns into a
 * file with DOS or Linux line ends. The last test needs no file: it checks the name helpers
 * directly.
 */
#include "comms/drop_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

// The last line gets its ending too, so a list of 35 strings makes a file of exactly 35 complete
// lines.
std::string lines_of(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A DOOR.SYS of `count` lines with the values the tests look at.
std::vector<std::string> door_sys(size_t count = 52) {
  // Lines that no value is set for hold "0", which also reads as a number.
  std::vector<std::string> lines(count, "0");
  auto set = [&](size_t n, const std::string& v) {
    if (n <= count) lines[n - 1] = v;
  };
  set(1, "COM2:");
  set(2, "2400");
  set(4, "3");
  set(5, "N");
  set(10, "JOHN Q PUBLIC");
  set(11, "Springfield");
  set(12, "555-0100");
  set(13, "555-0199");
  set(14, "SECRET  ");
  set(15, "50");
  set(16, "57");
  set(17, "01/04/93");
  set(19, "45");
  set(20, "GR");
  set(21, "23");
  set(25, "12/31/99");
  set(33, "BBSDIR");
  set(34, "GEN");
  set(35, "JANE DOE");
  set(40, "Y");
  return lines;
}

class DropFiles : public ::testing::Test {
 protected:
  // PCB is the neutral start: the DUMMYLOK.DAT rule tested below belongs to GAP.
  void SetUp() override { fresh("PCB"); }
  void TearDown() override { door_call = DoorCall{}; }
  // The directory and board type must be set after the reset, which would wipe them.
  void fresh(const std::string& type) {
    door_call = DoorCall{};
    door_call.DropDir = ".";
    door_call.BbsType = type;
  }
  TestDir dir;
};

// Gives 0 when no RunError came, whatever the reader returned, so a missing file also gives 0.
// Other exceptions pass through and fail the test.
int run_error_of(int16_t (*reader)()) {
  try {
    reader();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

TEST_F(DropFiles, DoorSysFillsTheCall) {
  dir.write("DOOR.SYS", lines_of(door_sys()));
  ASSERT_EQ(read_door_sys(), 0);
  const DoorCall& c = door_call;
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.BaudRate, 2400);
  EXPECT_EQ(c.PortRate, 2400);  // "N": the caller's rate
  EXPECT_EQ(c.NodeNumber, 3);
  EXPECT_EQ(c.UserName, "JOHN Q PUBLIC");
  EXPECT_EQ(c.FirstName, "John");
  // The name is split at its first blank and each part is capitalized as a single word: "Q PUBLIC"
  // becomes "Q public".
  EXPECT_EQ(c.LastName, "Q public");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.SecurityLevel, 50);
  EXPECT_EQ(c.TimesOn, 57);
  EXPECT_EQ(c.MinutesAtStart, 45);
  EXPECT_TRUE(c.Ansi);
  EXPECT_EQ(c.ScreenLines, 23);
  EXPECT_EQ(c.ExpirationDate, "12/31/99");
  EXPECT_EQ(c.BbsDir, "BBSDIR");
  EXPECT_EQ(c.GenDir, "GEN");
  EXPECT_EQ(c.SysopName, "JANE DOE");
  EXPECT_FALSE(c.LocalMode);
}

TEST_F(DropFiles, DoorSysLineRules) {
  struct Case {
    const char* what;
    size_t lines;
    // Changes to the standard file as line number, counted from 1, and new text. Unlike in
    // door_sys, the number is not checked against the length, so it must not exceed `lines`.
    std::vector<std::pair<size_t, std::string>> set;
    std::string type;
    bool dummylok;
    void (*check)(const DoorCall&);
  };
  // clang-format off
  const Case cases[] = {
      {"COM0 and Y: local at 19200", 52, {{1, "COM0:"}, {5, "Y"}}, "PCB", false,
       [](const DoorCall& c) {
         EXPECT_EQ(c.ComPort, 0);
         EXPECT_EQ(c.PortRate, 19200);
         EXPECT_TRUE(c.LocalMode);
       }},
      {"a number on line 5 is the port rate", 52, {{5, "38400"}}, "PCB", false,
       [](const DoorCall& c) { EXPECT_EQ(c.PortRate, 38400); }},
      {"exactly 35 lines", 35, {}, "PCB", false,
       [](const DoorCall& c) {
         EXPECT_EQ(c.NodeNumber, 3);
         EXPECT_TRUE(c.NodeGiven);
       }},
      // A single-node board's node 0 names none: ZT_NODE may stand in.
      {"line 40 N: single node", 52, {{40, "N"}}, "PCB", false,
       [](const DoorCall& c) {
         EXPECT_EQ(c.NodeNumber, 0);
         EXPECT_FALSE(c.NodeGiven);
       }},
      {"GAP without DUMMYLOK.DAT: single node", 52, {}, "GAP", false,
       [](const DoorCall& c) {
         EXPECT_EQ(c.NodeNumber, 0);
         EXPECT_FALSE(c.NodeGiven);
       }},
      {"GAP with DUMMYLOK.DAT keeps the node", 52, {}, "GAP", true,
       [](const DoorCall& c) {
         EXPECT_EQ(c.NodeNumber, 3);
         EXPECT_TRUE(c.NodeGiven);
       }},
      {"gr in lower case is no ANSI", 52, {{20, "gr"}}, "PCB", false,
       [](const DoorCall& c) { EXPECT_FALSE(c.Ansi); }},
      {"SYSOP takes the sysop's name as one word", 52, {{10, "SYSOP"}}, "PCB", false,
       [](const DoorCall& c) {
         EXPECT_EQ(c.UserName, "SYSOP");
         EXPECT_EQ(c.FirstName, "Jane doe");
         EXPECT_EQ(c.LastName, "");
       }},
      {"Sysop in mixed case is not substituted", 52, {{10, "Sysop"}}, "PCB", false,
       [](const DoorCall& c) { EXPECT_EQ(c.FirstName, "Sysop"); }},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // Without a reset, values of the case before could satisfy this one's checks.
    fresh(t.type);
    std::vector<std::string> lines = door_sys(t.lines);
    for (const auto& [n, v] : t.set) lines[n - 1] = v;
    dir.write("DOOR.SYS", lines_of(lines));
    if (t.dummylok) {
      dir.mkdir("BBSDIR");
      dir.write("BBSDIR/DUMMYLOK.DAT", "");
    }
    ASSERT_EQ(read_door_sys(), 0);
    t.check(door_call);
  }
}

TEST_F(DropFiles, LinuxBoardsLowerCaseNamesLfEndsAndDosDirectories) {
  dir.mkdir("bbs/node1");
  dir.write("bbs/node1/door.sys", lines_of(door_sys(), "\n"));
  // Upper case and a backslash must still find bbs/node1/door.sys.
  door_call.DropDir = "BBS\\NODE1";
  ASSERT_EQ(read_door_sys(), 0);
  EXPECT_EQ(door_call.UserName, "JOHN Q PUBLIC");
  EXPECT_EQ(door_call.SysopName, "JANE DOE");
}

TEST_F(DropFiles, MissingShortAndOverflowingFiles) {
  // These calls must come before the first write, while the directory holds no drop file.
  EXPECT_EQ(read_door_sys(), 1);
  EXPECT_EQ(read_sfdoors_dat(), 1);
  EXPECT_EQ(read_chain_txt(), 1);
  EXPECT_EQ(read_dorinfo(), 1);
  EXPECT_EQ(door_call.UserName, "");  // nothing changed

  // One line short of the 35 that are enough above.
  dir.write("DOOR.SYS", lines_of(door_sys(34)));
  EXPECT_EQ(run_error_of(read_door_sys), kErrInputPastEnd);
  std::vector<std::string> big = door_sys();
  big[18] = "40000";  // minutes do not fit 16 bits
  dir.write("DOOR.SYS", lines_of(big));
  EXPECT_EQ(run_error_of(read_door_sys), kErrOverflow);
  // One line short of the 30 that the CHAIN.TXT test reads.
  dir.write("CHAIN.TXT", lines_of(std::vector<std::string>(29, "0")));
  EXPECT_EQ(run_error_of(read_chain_txt), kErrInputPastEnd);
}

TEST_F(DropFiles, SfdoorsDat) {
  std::vector<std::string> lines(32, "0");
  lines[1] = "MARY JONES";
  lines[2] = "PW";
  lines[4] = "9600";
  lines[5] = "1";
  lines[6] = "30";
  lines[8] = "C:\\SF";
  lines[9] = "TRUE";  // boards that write flags as words
  lines[10] = "20";
  lines[18] = "FALSE";
  lines[23] = "4";
  lines[30] = "555-0111";
  lines[31] = "Shelbyville";
  dir.write("SFDOORS.DAT", lines_of(lines));
  ASSERT_EQ(read_sfdoors_dat(), 0);
  const DoorCall& c = door_call;
  EXPECT_EQ(c.FirstName, "Mary");
  EXPECT_EQ(c.LastName, "Jones");
  EXPECT_EQ(c.BaudRate, 9600);
  EXPECT_EQ(c.PortRate, 19200);  // line 19 zero
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.MinutesAtStart, 30);
  EXPECT_EQ(c.BbsDir, "C:\\SF");
  EXPECT_TRUE(c.Ansi);
  EXPECT_EQ(c.NodeNumber, 4);
  EXPECT_EQ(c.City, "Shelbyville");
  EXPECT_FALSE(c.LocalMode);

  lines[4] = "0";
  lines[18] = "1";
  dir.write("SFDOORS.DAT", lines_of(lines));
  fresh("SF");
  ASSERT_EQ(read_sfdoors_dat(), 0);
  EXPECT_TRUE(door_call.LocalMode);
  EXPECT_EQ(door_call.PortRate, 0);  // line 19 non-zero: the caller's rate
}

TEST_F(DropFiles, ChainTxt) {
  std::vector<std::string> lines(30, "0");
  lines[2] = "SYSOP";
  lines[7] = "01/02/93";
  lines[9] = "24";
  lines[10] = "255";
  lines[13] = "1";
  // Seconds, turned into whole minutes with the rest dropped: 3599 / 60 gives 59.
  lines[15] = "3599";
  lines[19] = "14400";
  lines[20] = "2";
  lines[22] = "BIG BOSS";
  dir.write("chain.txt", lines_of(lines, "\n"));
  ASSERT_EQ(read_chain_txt(), 0);
  const DoorCall& c = door_call;
  EXPECT_EQ(c.UserName, "SYSOP");
  EXPECT_EQ(c.FirstName, "Big boss");
  EXPECT_EQ(c.MinutesAtStart, 59);
  EXPECT_EQ(c.BaudRate, 14400);
  EXPECT_EQ(c.PortRate, 14400);
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.ScreenLines, 24);
  EXPECT_TRUE(c.Ansi);
  EXPECT_FALSE(c.LocalMode);
  EXPECT_FALSE(c.NodeGiven);  // CHAIN.TXT has no node line

  lines[19] = "0";
  dir.write("chain.txt", lines_of(lines));
  fresh("WWIV");
  ASSERT_EQ(read_chain_txt(), 0);
  EXPECT_TRUE(door_call.LocalMode);
}

TEST_F(DropFiles, DorinfoSearchAndRules) {
  std::vector<std::string> lines = {"BOARD",           "BIG", "BOSS",  "COM1",
                                    "2400 BAUD,N,8,1", "0",   "sysop", "LASTNAME",
                                    "Capital City",    "2",   "100",   "90"};
  // With no DORINFO1.DEF present the search has to go on to 2, and the number in the file name
  // becomes the node.
  dir.write("DORINFO2.DEF", lines_of(lines));
  ASSERT_EQ(read_dorinfo(), 0);
  const DoorCall& c = door_call;
  EXPECT_EQ(c.NodeNumber, 2);
  EXPECT_TRUE(c.NodeGiven);
  EXPECT_EQ(c.SysopName, "BIG BOSS");
  EXPECT_EQ(c.ComPort, 1);
  // The number is taken from the front of "2400 BAUD,N,8,1"; the rest is ignored.
  EXPECT_EQ(c.BaudRate, 2400);
  EXPECT_EQ(c.FirstName, "Big boss");  // sysop in any case is substituted here
  EXPECT_EQ(c.LastName, "LASTNAME");
  // Put together from the first name after substitution and the last name, which keeps the file's
  // case.
  EXPECT_EQ(c.UserName, "Big boss LASTNAME");
  EXPECT_TRUE(c.Ansi);
  EXPECT_EQ(c.SecurityLevel, 100);
  EXPECT_EQ(c.MinutesAtStart, 90);
  // From here to the phones are fixed texts for fields that get no value from this file.
  EXPECT_EQ(c.Password, "  ????  ");
  EXPECT_EQ(c.ExpirationDate, "?\?/?\?/?\?");
  EXPECT_EQ(c.HomePhone, "Not Available");
  EXPECT_EQ(c.WorkPhone, "Not Available");
  EXPECT_EQ(c.ScreenLines, 23);
  EXPECT_FALSE(c.LocalMode);

  lines[4] = "0 BAUD";
  lines[6] = "ANN";
  // DORINFO2.DEF is still there, so node 1 below shows that the lower number wins, in lower case
  // too.
  dir.write("dorinfo1.def", lines_of(lines, "\n"));
  fresh("RBBS");
  ASSERT_EQ(read_dorinfo(), 0);
  EXPECT_EQ(door_call.NodeNumber, 1);
  EXPECT_EQ(door_call.ComPort, 0);
  EXPECT_TRUE(door_call.LocalMode);
  EXPECT_EQ(door_call.UserName, "Ann LASTNAME");
}

TEST(CallerName, CapitalizeAndSplit) {
  EXPECT_EQ(capitalize_word("SMITH"), "Smith");
  EXPECT_EQ(capitalize_word("smith"), "Smith");
  // A blank does not start a new word, hence the small d.
  EXPECT_EQ(capitalize_word("MC DONALD"), "Mc donald");
  EXPECT_EQ(capitalize_word(""), "");
  // This test does not use the fixture, so it resets the global itself, before and after.
  door_call = DoorCall{};
  door_call.UserName = "PRINCE";
  split_caller_name();
  // A name without a blank is left in its own case: "PRINCE", not "Prince".
  EXPECT_EQ(door_call.FirstName, "PRINCE");
  EXPECT_EQ(door_call.LastName, "");
  door_call = DoorCall{};
}

}  // namespace
