// Several nodes on one door directory: ztsysop adds and removes selections
// while doors on other nodes list the menu again and again. Every listing a
// door shows is a whole menu of whole records, and no door fails on the file.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "tests/door_harness.h"

namespace {

constexpr int kSelections = 6;
constexpr int kRounds = 20;

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Selection n has n questions, so a record put together from two others
// shows a count that does not match its name.
void write_question_files(const DoorDir& dir) {
  for (int n = 1; n <= kSelections; ++n) {
    std::vector<QuestionRecord> records(static_cast<size_t>(n));
    for (QuestionRecord& q : records) {
      q.QuestionText = join_lines({"Question?"});
      set_answers(q, {"Yes", "No"});
      q.CorrectAnswer = 'A';
    }
    create_question_file(dir.file_path("SEL" + two_digits(n) + ".QUE"), QuestionFileHeader{},
                         records);
  }
}

std::string add_keys(int n) {
  return "A\nD\nsel" + two_digits(n) + "\nSelection " + two_digits(n) + "\nn\nn\ny\nn\n";
}

std::string without_escapes(const std::string& text) {
  static const std::regex escape("\x1b\\[[0-9;]*[A-Za-z]");
  return std::regex_replace(text, escape, "");
}

// Checks one listing the door sent; returns the selections it showed, in order.
std::vector<int> listed(const std::string& menu) {
  static const std::regex row(
      "^ +([0-9]+) +Selection ([0-9]{2}) {20}Quiz +([0-9]+) +0  01/05/93 $");
  std::vector<int> shown;
  const std::string text = without_escapes(menu);
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (line.find("Selection") == std::string::npos) continue;
    std::smatch m;
    if (!std::regex_match(line, m, row)) {
      ADD_FAILURE() << "a torn row: \"" << line << "\"";
      continue;
    }
    EXPECT_EQ(std::stoi(m[1]), static_cast<int>(shown.size()) + 1) << line;
    EXPECT_EQ(m[2], two_digits(std::stoi(m[3]))) << "name and count disagree: " << line;
    shown.push_back(std::stoi(m[2]));
  }
  EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << text;
  return shown;
}

TEST(SysopNodes, DoorsListingTheMenuWhileTheSysopAddsAndRemoves) {
  DoorDir dir;
  dir.write_config("PCB");
  write_question_files(dir);
  dir.write_file("ZTMENU.DAT", "");

  std::vector<std::unique_ptr<DoorRun>> doors;
  for (int node = 1; node <= 3; ++node) {
    DoorSys sys;
    sys.node = node;
    write_door_sys(dir, sys);
    DoorRun::Options door_options;
    door_options.files_suffix = std::to_string(node);
    doors.push_back(std::make_unique<DoorRun>(dir, door_options));
    doors.back()->expect("To Continue");
    doors.back()->send(" ");
    doors.back()->expect_input("] = Help : ");
  }

  std::string keys;
  for (int round = 0; round < kRounds; ++round) {
    for (int n = 1; n <= kSelections; ++n) keys += add_keys(n);
    for (int n = 1; n <= kSelections; ++n) keys += "D\n1\ny\ny\n ";
  }
  for (int n = 1; n <= 3; ++n) keys += add_keys(n);
  keys += "Q\n";

  std::atomic<bool> sysop_done{false};
  std::vector<int> listings(doors.size(), 0);
  std::vector<std::thread> nodes;
  for (size_t i = 0; i < doors.size(); ++i) {
    nodes.emplace_back([&, i] {
      while (!sysop_done) {
        doors[i]->send("X\r");  // no command: the menu again
        listed(doors[i]->expect_input("] = Help : "));
        ++listings[i];
      }
    });
  }
  DoorRun::Options options;
  options.program = "ztsysop";
  options.args = {};
  options.caller = false;
  options.local_keys = keys;
  options.files_suffix = "sysop";
  {
    DoorRun sysop(dir, options);
    EXPECT_EQ(sysop.wait_exit(std::chrono::seconds(60)), 0);
    EXPECT_EQ(sysop.screen_text().find("Unable To"), std::string::npos);
  }
  sysop_done = true;
  for (std::thread& node : nodes) node.join();

  for (size_t i = 0; i < doors.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_GT(listings[i], 0);
    doors[i]->send("X\r");
    EXPECT_EQ(listed(doors[i]->expect_input("] = Help : ")), (std::vector<int>{1, 2, 3}));
    doors[i]->send("Q\r");
    EXPECT_EQ(doors[i]->wait_exit(), 0);
  }
  EXPECT_EQ(dir.read_file("ZTMENU.DAT").size(), 3 * MenuRecord::kSize);
  EXPECT_FALSE(dir.exists("MENU.TMP"));
}

}  // namespace
