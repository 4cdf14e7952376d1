// The menu kept from a script: ztsysop add, list and remove write what its
// screens write (adding from disk, deleting), and refuse what they refuse,
// leaving the menu as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/testing/question_bytes.h"
#include "tests/child_wait.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"

namespace {

// The tests wait for the tool to exit, so the keys have to lead back to the main menu and end with
// q.
DoorRun::Options sysop_at_console(const std::string& keys) {
  return local_tool_at_console("ztsysop", keys);
}

// A quiz worth points, a poll, and a response file left from an earlier quiz.
void write_files(const DoorDir& dir) {
  // The letters A and B make this a quiz, and the 10 and 20 points are why the list below says Yes
  // for points. The '*' in COLOUR.QUE makes that one a poll.
  dir.write_file("TRIVIA.QUE", header_bytes("Trivia") +
                                   record_bytes({"First?"}, {"Yes", "No"}, 'A', 10) +
                                   record_bytes({"Second?"}, {"Red", "Blue"}, 'B', 20));
  dir.write_file("COLOUR.QUE", header_bytes("") + record_bytes({"Best?"}, {"Red", "Blue"}, '*', 0));
  // These 27 bytes are less than one whole response of 56, so an add deletes the file without
  // asking for --keep-results or --discard-results.
  dir.write_file("TRIVIA.RES", "left from an earlier trivia");
}

// Takes two directories with the same files through the same changes, one by keys and one by
// commands, and compares ZTMENU.DAT after the adds and again after a removal.
TEST(MenuCommands, AddAndRemoveWriteWhatTheScreensWrite) {
  DoorDir screens;
  write_files(screens);
  // After its title the quiz takes five more answers and the poll two: a poll is not asked about
  // hiding answers or timing, just as the command refuses those options for it.
  const std::string keys =
      "A\nD\ntrivia\nTrivia Night\nn\ny\n30\ny\nn\n"  // answers hidden, 30 seconds
      "A\nD\ncolour\nBest Colour\ny\nn\n"
      "A\nD\ntrivia\n\n\nq\n";  // already on the menu; the same once more, then leave
  ASSERT_EQ(DoorRun(screens, sysop_at_console(keys)).wait_exit(), 0);

  DoorDir dir;
  write_files(dir);
  const CommandRun trivia =
      run_in(dir, "ztsysop",
             {"add", "trivia", "--title", "Trivia Night", "--hide-answers", "--timed", "30"});
  EXPECT_EQ(trivia.exit_code, 0) << trivia.error_output;
  // A successful add prints the number of the new selection and nothing else, so a script can pass
  // it on to remove.
  EXPECT_EQ(trivia.output, "1\n");
  // Also covers the --title=TEXT form and a file name given in capitals, where the first add used
  // two arguments and small letters.
  EXPECT_EQ(run_in(dir, "ztsysop", {"add", "COLOUR", "--title=Best Colour"}).output, "2\n");
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), screens.read_file("ZTMENU.DAT"));
  EXPECT_FALSE(dir.exists("TRIVIA.RES"));

  const CommandRun list = run_in(dir, "ztsysop", {"list"});
  // The columns after the question count are answers shown, points and seconds. A poll has n/a in
  // all three.
  EXPECT_EQ(list.output,
            " 1 Trivia Night                   Quiz  2   No Yes   30 01/05/93   TRIVIA\n"
            " 2 Best Colour                    Poll  1  n/a n/a  n/a 01/05/93   COLOUR\n");
  const CommandRun json = run_in(dir, "ztsysop", {"list", "--json"});
  // Looks for one stretch of the output, so the line breaks and the indentation inside the raw
  // string are part of what must match.
  EXPECT_NE(json.output.find(R"("number": 1,
    "name": "Trivia Night",
    "type": "quiz",
    "questions": 2,
    "show_answers": false,
    "points": true,
    "timed": true,
    "seconds": 30,
    "date": "01/05/93",
    "file": "TRIVIA")"),
            std::string::npos)
      << json.output;

  // Removing selection 1 at the screen and from the command line.
  ASSERT_EQ(DoorRun(screens, sysop_at_console("D\n1\ny\ny\n \nq\n")).wait_exit(), 0);
  // The command asks for no confirmation and is silent when it succeeds, where the screen wants
  // two yes answers.
  const CommandRun removed = run_in(dir, "ztsysop", {"remove", "1"});
  EXPECT_EQ(removed.exit_code, 0) << removed.error_output;
  EXPECT_EQ(removed.output, "");
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), screens.read_file("ZTMENU.DAT"));
  // One record is left, so Best Colour has moved up from selection 2 to 1.
  EXPECT_EQ(dir.read_file("ZTMENU.DAT").size(), MenuRecord::kSize);
  // Taking a selection off the menu leaves its question file on disk, ready to be added again.
  EXPECT_TRUE(dir.exists("TRIVIA.QUE"));
}

// All the cases share one directory, which works because none of them may change it. The menu
// holds one selection throughout.
TEST(MenuCommands, RefusalsLeaveTheMenuAsItWas) {
  // The numbers sit just past the limits: a title of 31 for 30, 61 seconds for 60, and selections
  // 0 and 2 around the single one there is.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"add", "trivia", "--title", "Again"},
       "ztsysop: ZTMENU.DAT: TRIVIA is already on the menu as selection 1\n"},
      {{"add", "nothere", "--title", "Missing"}, "ztsysop: NOTHERE.QUE: file not found\n"},
      {{"add", "colour"}, "ztsysop: add: --title TEXT is needed (1 to 30 characters)\n"},
      {{"add", "colour", "--title", std::string(31, 'x')},
       "ztsysop: --title: 30 characters at most, not 31\n"},
      {{"add", "colour", "--title", "Poll", "--timed", "20"},
       "ztsysop: COLOUR.QUE: a poll; --hide-answers and --timed are for quizzes\n"},
      {{"add", "trivia.que", "--title", "Dot"},
       "ztsysop: TRIVIA.QUE: not a DOS base name (1 to 8 characters, no extension)\n"},
      {{"add", "colour", "--title", "Fast", "--timed", "61"},
       "ztsysop: --timed takes a whole number from 1 to 60, not \"61\"\n"},
      {{"remove", "2"}, "ztsysop: ZTMENU.DAT: no selection \"2\" (the menu has 1 selection)\n"},
      {{"remove", "0"}, "ztsysop: ZTMENU.DAT: no selection \"0\" (the menu has 1 selection)\n"},
      {{"list", "--xml"}, "ztsysop: unexpected argument \"--xml\"\n"},
      {{"erase"},
       "ztsysop: unknown command \"erase\" (list, add, remove, report or league; see "
       "ztsysop --help)\n"},
  };
  DoorDir dir;
  write_files(dir);
  ASSERT_EQ(run_in(dir, "ztsysop", {"add", "trivia", "--title", "Trivia"}).exit_code, 0);
  // Written after the add above, which would have deleted it as less than one response. The
  // refused second add of trivia must not touch it.
  dir.write_file("TRIVIA.RES", "answers since");
  const std::string menu = dir.read_file("ZTMENU.DAT");
  for (const auto& c : cases) {
    const CommandRun run = run_in(dir, "ztsysop", c.args);
    EXPECT_EQ(run.exit_code, 1) << c.error;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(dir.read_file("ZTMENU.DAT"), menu) << c.error;
    EXPECT_EQ(dir.read_file("TRIVIA.RES"), "answers since") << c.error;
  }
}

// A quiz taken off the menu and put back (renamed, reordered) keeps its
// callers' answers unless the sysop says otherwise; a file of no questions or
// of more than the door takes is refused.
TEST(MenuCommands, AddKeepsAnswersOnFileUnlessToldAndTakesOneToFiftyQuestions) {
  const std::string question = record_bytes({"First?"}, {"Yes", "No"}, 'A', 0);
  // The size of one whole response, so four of them, 224 bytes, are counted as 4 responses.
  const std::string response(56, 'r');
  // With whole responses on file an add needs exactly one of the two flags. With none on file it
  // needs neither, and --keep-results does no harm when there is no file at all.
  const struct {
    std::string res;  // TRIVIA.RES before; "-" for none
    std::vector<std::string> flags;
    int exit_code;
    std::string error;
    std::string res_after;  // "-" for gone
  } cases[] = {
      {response + response + response + response,
       {},
       1,
       "ztsysop: TRIVIA.RES holds 4 responses: --keep-results keeps them, --discard-results "
       "deletes them\n",
       response + response + response + response},
      {response,
       {},
       1,
       "ztsysop: TRIVIA.RES holds 1 response: --keep-results keeps them, --discard-results "
       "deletes them\n",
       response},
      {response + response, {"--keep-results"}, 0, "", response + response},
      {response + response, {"--discard-results"}, 0, "", "-"},
      {response,
       {"--keep-results", "--discard-results"},
       1,
       "ztsysop: --keep-results and --discard-results: one or the other\n",
       response},
      {"part of one", {}, 0, "", "-"},  // no whole record: left from before, deleted
      {"-", {"--keep-results"}, 0, "", "-"},
  };
  for (const auto& c : cases) {
    DoorDir dir;
    dir.write_file("TRIVIA.QUE", header_bytes("") + question);
    if (c.res != "-") dir.write_file("TRIVIA.RES", c.res);
    std::vector<std::string> args{"add", "trivia", "--title", "Trivia"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const CommandRun run = run_in(dir, "ztsysop", args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.error;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(run.output, c.exit_code == 0 ? "1\n" : "");
    // There is no menu before the add, so a refusal has to leave nothing to read, and a success
    // exactly one record.
    EXPECT_EQ(dir.read_file("ZTMENU.DAT").size(), c.exit_code == 0 ? MenuRecord::kSize : 0u);
    EXPECT_EQ(dir.exists("TRIVIA.RES"), c.res_after != "-") << c.error;
    if (c.res_after != "-") {
      EXPECT_EQ(dir.read_file("TRIVIA.RES"), c.res_after);
    }
  }

  // Both ends of the range are tried from both sides: 0 and 51 are refused, 1 and 50 taken. An
  // empty error means the add must succeed.
  const struct {
    int questions;
    std::string error;
  } counts[] = {
      {0, "ztsysop: TRIVIA.QUE holds 0 questions: a selection takes 1 to 50\n"},
      {51, "ztsysop: TRIVIA.QUE holds 51 questions: a selection takes 1 to 50\n"},
      {60, "ztsysop: TRIVIA.QUE holds 60 questions: a selection takes 1 to 50\n"},
      {1, ""},
      {50, ""},
  };
  for (const auto& c : counts) {
    DoorDir dir;
    std::string que = header_bytes("");
    for (int k = 0; k < c.questions; ++k) que += question;
    dir.write_file("TRIVIA.QUE", que);
    const CommandRun run = run_in(dir, "ztsysop", {"add", "trivia", "--title", "Trivia"});
    EXPECT_EQ(run.exit_code, c.error.empty() ? 0 : 1) << c.questions;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(dir.read_file("ZTMENU.DAT").size(), c.error.empty() ? MenuRecord::kSize : 0u);
  }
}

// ztsysop run as a user who may not write the door's directory.
CommandRun run_as_other_user(const DoorDir& dir, const std::vector<std::string>& args) {
  const std::string program = test_bin_dir() + "/ztsysop";
  // Beside the directory: the user may not make a file in it.
  const std::string errors = (std::filesystem::temp_directory_path() /
                              ("zt-other-user-errors-" + std::to_string(getpid())))
                                 .string();
  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before the change of user, while the process still has its own rights. The open
    // descriptor stays usable afterwards, whoever the process has become.
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(err, 2);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    // The group has to go first: once root has given up its user id it may no longer change the
    // group. When the tests do not run as root nothing is switched, and the directory's mode alone
    // has to do the refusing.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv fails. _exit, unlike exit, ends the forked copy without running the test
    // program's own exit handlers or flushing its buffers a second time. The codes 125 to 127
    // cannot be mistaken for the 1 of a refusal.
    _exit(127);
  }
  CommandRun run;
  // The wait comes before the file is read, so that the error text is complete. Standard output
  // went to /dev/null, so run.output stays empty.
  run.exit_code = wait_for_child(pid, std::chrono::seconds(20), "ztsysop");
  std::ifstream in(errors);
  run.error_output.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(errors);
  return run;
}

TEST(MenuCommands, AChangeTheUserMayNotMakeSaysPermissionDenied) {
  DoorDir dir;
  write_files(dir);
  // An empty response file is enough: it holds no answers to ask about, but the add has to delete
  // it, and that takes the right to write the directory.
  dir.write_file("COLOUR.RES", "");
  ASSERT_EQ(run_in(dir, "ztsysop", {"add", "trivia", "--title", "Trivia"}).exit_code, 0);
  // Everyone may read and write the menu, nobody but its owner the directory.
  ASSERT_EQ(chmod(dir.file_path("ZTMENU.DAT").c_str(), 0666), 0);
  // As root the child becomes another user, whom 0755 keeps from writing. Otherwise the child is
  // still the owner, and 0555 takes the right to write from the owner too.
  ASSERT_EQ(chmod(dir.path().c_str(), geteuid() == 0 ? 0755 : 0555), 0);
  const std::string menu = dir.read_file("ZTMENU.DAT");
  // The message names the directory, not ZTMENU.DAT, since the menu itself is open to all. It
  // gives the resolved path, so the expected text is made canonical as well.
  const std::string denied =
      "ztsysop: " + std::filesystem::canonical(dir.path()).string() + ": permission denied\n";
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"remove", "1"}, denied},
      {{"add", "colour", "--title", "Colour"}, denied},  // its old COLOUR.RES to delete
  };
  for (const auto& c : cases) {
    const CommandRun run = run_as_other_user(dir, c.args);
    EXPECT_EQ(run.exit_code, 1) << c.args[0];
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(dir.read_file("ZTMENU.DAT"), menu);
  }
  ASSERT_EQ(chmod(dir.file_path("ZTMENU.DAT").c_str(), 0644), 0);
  // Now the menu is closed to others as well, and it is the menu that the error names. This needs
  // a real change of user, because an ordinary user's child is the owner and may still write a
  // 0644 file.
  if (geteuid() == 0) {
    const CommandRun run = run_as_other_user(dir, {"add", "colour", "--title", "Colour"});
    EXPECT_EQ(run.error_output, "ztsysop: ZTMENU.DAT: permission denied\n");
  }
  // Gives the owner the right to write again, without which an ordinary user could not delete the
  // files in the directory.
  ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
}

}  // namespace
