// Scripts changing the menu at the same time: every ztsysop add and remove
// that says it is done has landed, in some order, whatever ran beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/menu_file.h"
#include "common/testing/question_bytes.h"
#include "tests/child_wait.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"

namespace {

std::string name_of(int i) { return "Q" + std::to_string(i); }

// Question files Q1 .. Qcount, and a menu of Q1 .. Qlisted.
void write_door(const DoorDir& dir, int count, int listed) {
  const std::string questions = header_bytes("") + record_bytes({"First?"}, {"Yes", "No"}, 'A', 0);
  std::string menu;
  for (int i = 1; i <= count; ++i) {
    dir.write_file(name_of(i) + ".QUE", questions);
    if (i <= listed) {
      MenuRecord record;
      record.MenuName = "Selection " + name_of(i);
      record.DiskName = name_of(i);
      record.NumberOfQuestions = 1;
      record.DateAdded = "01/05/93";
      menu += record.to_bytes();
    }
  }
  dir.write_file(kMenuFileName, menu);
}

std::vector<std::string> menu_disks(const DoorDir& dir) {
  const std::string bytes = dir.read_file(kMenuFileName);
  std::vector<std::string> disks;
  for (size_t at = 0; at + MenuRecord::kSize <= bytes.size(); at += MenuRecord::kSize) {
    disks.push_back(MenuRecord::from_bytes(bytes.substr(at, MenuRecord::kSize)).DiskName.trimmed());
  }
  return disks;
}

bool listed(const std::vector<std::string>& disks, const std::string& name) {
  return std::find(disks.begin(), disks.end(), name) != disks.end();
}

// ztsysop runs started together: each child waits on one pipe until every one
// is forked, so they all set off at once.
class Crowd {
 public:
  explicit Crowd(const DoorDir& dir) : dir_(dir) {}
  void add(std::vector<std::string> args) { runs_.push_back(std::move(args)); }
  // Every run's exit code, in the order added; standard error in `errors`.
  std::vector<int> run(std::vector<std::string>* errors) {
    const std::string program = std::filesystem::absolute(test_bin_dir() + "/ztsysop").string();
    int gate[2];
    if (pipe(gate) != 0) return {};
    std::vector<pid_t> pids;
    for (size_t i = 0; i < runs_.size(); ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        close(gate[1]);
        char byte;
        if (read(gate[0], &byte, 1) < 0) _exit(125);
        if (chdir(dir_.path().c_str()) != 0) _exit(126);
        const int out = open(error_file(i).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : runs_[i]) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
      }
      pids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // every child reads the end of the pipe: off they go
    std::vector<int> codes;
    errors->clear();
    for (size_t i = 0; i < pids.size(); ++i) {
      codes.push_back(wait_for_child(pids[i], std::chrono::seconds(30), "ztsysop"));
      errors->push_back(dir_.read_file(".crowd" + std::to_string(i)));
      std::filesystem::remove(error_file(i));
    }
    runs_.clear();
    return codes;
  }

 private:
  std::string error_file(size_t i) const { return dir_.file_path(".crowd" + std::to_string(i)); }
  const DoorDir& dir_;
  std::vector<std::vector<std::string>> runs_;
};

TEST(MenuRaces, TwoChangesAtOnceBothLand) {
  const struct {
    const char* what;
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> gone, added;
    size_t left;
  } cases[] = {
      {"two removals of 5", {{"remove", "5"}, {"remove", "5"}}, {"Q5", "Q6"}, {}, 8},
      {"an add beside a removal",
       {{"add", "Q11", "--title", "Added"}, {"remove", "1"}},
       {"Q1"},
       {"Q11"},
       10},
      {"two adds",
       {{"add", "Q11", "--title", "A"}, {"add", "Q12", "--title", "B"}},
       {},
       {"Q11", "Q12"},
       12},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 10; ++round) {
      DoorDir dir;
      write_door(dir, 12, 10);
      Crowd crowd(dir);
      for (const auto& args : c.runs) crowd.add(args);
      std::vector<std::string> errors;
      const std::vector<int> codes = crowd.run(&errors);
      for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i], 0) << c.what << " round " << round << ": " << errors[i];
      }
      const std::vector<std::string> disks = menu_disks(dir);
      EXPECT_EQ(disks.size(), c.left) << c.what << " round " << round;
      for (const std::string& name : c.gone) EXPECT_FALSE(listed(disks, name)) << c.what << name;
      for (const std::string& name : c.added) EXPECT_TRUE(listed(disks, name)) << c.what << name;
      EXPECT_FALSE(dir.exists(kMenuWorkFileName)) << c.what;
      EXPECT_EQ(dir.read_file(kMenuFileName).size() % MenuRecord::kSize, 0u) << c.what;
    }
  }
}

// Eight at once, four adding a selection each and four removing the first,
// round after round on the same menu: the count moves by exactly what was
// done, and every added selection is there until a removal takes it.
TEST(MenuRaces, ACrowdOfAddsAndRemovalsKeepsCount) {
  constexpr int kRounds = 8;
  constexpr int kAdders = 4;
  constexpr int kRemovers = 4;
  DoorDir dir;
  write_door(dir, kRounds * kAdders + 20, 20);
  int next = 21;
  for (int round = 0; round < kRounds; ++round) {
    const size_t before = menu_disks(dir).size();
    Crowd crowd(dir);
    std::vector<std::string> added;
    for (int i = 0; i < kAdders; ++i) {
      added.push_back(name_of(next++));
      crowd.add({"add", added.back(), "--title", "Crowd " + added.back()});
    }
    for (int i = 0; i < kRemovers; ++i) crowd.add({"remove", "1"});
    std::vector<std::string> errors;
    const std::vector<int> codes = crowd.run(&errors);
    for (size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(codes[i], 0) << "round " << round << ": " << errors[i];
    }
    const std::vector<std::string> disks = menu_disks(dir);
    ASSERT_EQ(disks.size(), before + kAdders - kRemovers) << "round " << round;
    // A removal takes the first selection, which an add of this round can
    // only be once all the older ones are gone: there are more than four.
    for (const std::string& name : added) EXPECT_TRUE(listed(disks, name)) << name;
    EXPECT_FALSE(dir.exists(kMenuWorkFileName));
  }
}

// Whether the tool's screen came to show `text` within a few seconds.
bool comes_to_show(const DoorRun& tool, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (tool.screen_text().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The delete and edit screens change the selection the sysop was shown and
// said yes to, wherever a script moved it meanwhile, and none that took its
// number; one taken away meanwhile is told, and nothing is written.
TEST(MenuRaces, TheScreensChangeTheSelectionTheyShowed) {
  const struct {
    const char* what;
    std::string keys, waits_at, meanwhile, rest, says, leave;
    std::vector<std::string> menu;
    std::string first_name;  // the menu name of the first selection after
  } cases[] = {
      {"delete 2, 1 removed meanwhile",
       "D\n2\ny\n",
       "Are You Sure?",
       "1",
       "y\n",
       "Selection Deleted...",
       " q\n",
       {"Q3", "Q4"},
       "Selection Q3"},
      {"delete 2, 2 removed meanwhile",
       "D\n2\ny\n",
       "Are You Sure?",
       "2",
       "y\n",
       "That Selection Is No Longer On The Menu...",
       " q\n",
       {"Q1", "Q3", "Q4"},
       "Selection Q1"},
      {"edit 2, 1 removed meanwhile",
       "E\n2\nM\n",
       "-->",
       "1",
       "Renamed\ny\nn\nn\n",
       "Edit Another Menu Item?",
       "n\nq\n",
       {"Q2", "Q3", "Q4"},
       "Renamed"},
      {"edit 2, 2 removed meanwhile",
       "E\n2\nM\n",
       "-->",
       "2",
       "Renamed\ny\nn\nn\n",
       "That Selection Is No Longer On The Menu...",
       "n\nq\n",
       {"Q1", "Q3", "Q4"},
       "Selection Q1"},
  };
  for (const auto& c : cases) {
    DoorDir dir;
    write_door(dir, 4, 4);
    DoorRun tool(dir, local_tool_at_console("ztsysop", c.keys));
    ASSERT_TRUE(comes_to_show(tool, c.waits_at)) << c.what << "\n" << tool.screen_text();
    const CommandRun removed = run_in(dir, "ztsysop", {"remove", c.meanwhile});
    EXPECT_EQ(removed.exit_code, 0) << c.what << ": " << removed.error_output;
    tool.press_keys(c.rest);
    EXPECT_TRUE(comes_to_show(tool, c.says)) << c.what << "\n" << tool.screen_text();
    tool.press_keys(c.leave);
    EXPECT_EQ(tool.wait_exit(), 0) << c.what;
    EXPECT_EQ(menu_disks(dir), c.menu) << c.what;
    const std::string bytes = dir.read_file(kMenuFileName);
    ASSERT_GE(bytes.size(), MenuRecord::kSize) << c.what;
    EXPECT_EQ(MenuRecord::from_bytes(bytes.substr(0, MenuRecord::kSize)).MenuName.trimmed(),
              c.first_name)
        << c.what;
  }
}

}  // namespace
