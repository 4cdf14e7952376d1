// Several nodes of a board whose drop file names no node (CHAIN.TXT): the
// board's own node number comes in ZT_NODE and keeps the nodes' watch
// sockets and status lines apart. A drop file that names its node wins.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/door_harness.h"

namespace {

// CHAIN.TXT as WWIV writes it for a telnet caller: the real name on line 3,
// seconds left on line 16 in its "%8ld.00" form, the rate on 20, the port on 21.
std::vector<std::string> chain_txt(const std::string& name) {
  std::vector<std::string> lines(30, "0");
  lines[0] = "2";
  lines[1] = "HANDLE";
  lines[2] = name;
  lines[7] = "12/24/26";
  lines[9] = "24";
  lines[10] = "50";
  lines[13] = "1";
  lines[15] = "    2880.00";
  lines[19] = "38400";
  lines[20] = "1";
  lines[22] = "THE SYSOP";
  return lines;
}

bool is_socket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

struct Node {
  std::string config;  // NODEn.CFG
  std::string zt_node;
  int node;            // what the door must take
  std::string line24;  // the start of the status line
};

TEST(ChainNodes, ZtNodeNamesEachNodeWhereTheDropFileHasNone) {
  DoorDir dir;
  write_menu(dir, {Selection{}});
  // Nodes 1 and 2 on one CHAIN.TXT setup, each with its own drop directory;
  // and a DOOR.SYS of node 3 whose ZT_NODE says otherwise.
  for (int n = 1; n <= 2; ++n) {
    const std::string drop = "e" + std::to_string(n);
    std::filesystem::create_directory(dir.file_path(drop));
    dir.write_lines(drop + "/CHAIN.TXT", chain_txt(n == 1 ? "Jane Caller" : "Bob Second"));
    dir.write_lines("NODE" + std::to_string(n) + ".CFG",
                    {drop, "My WWIV BBS", "WWIV", "reserved", "NONE"});
  }
  std::filesystem::create_directory(dir.file_path("d3"));
  DoorSys sys;
  sys.node = 3;
  write_door_sys(dir, sys, "d3/DOOR.SYS");
  dir.write_lines("NODE3.CFG", {"d3", "Test Board", "PCB", "reserved", "NONE"});

  const std::vector<Node> nodes = {
      {"NODE1.CFG", "1", 1, " 1 (38400) Jane Caller"},
      {"NODE2.CFG", "2", 2, " 2 (38400) Bob Second"},
      {"NODE3.CFG", "7", 3, " 3 ( 2400) JOHN SMITH"},
  };
  std::vector<std::unique_ptr<DoorRun>> doors;
  for (const Node& node : nodes) {
    DoorRun::Options options;
    options.files_suffix = node.zt_node;
    options.args = {node.config};
    options.env["ZT_NODE"] = node.zt_node;
    options.env["ZT_WATCH"] = dir.file_path("node%n.sock");
    doors.push_back(std::make_unique<DoorRun>(dir, options));
  }
  // All at the menu at once, each watched on its own node's socket.
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(nodes[i].config);
    doors[i]->expect("To Continue");
    doors[i]->send(" ");
    doors[i]->expect_input("] = Help : ");
    EXPECT_EQ(doors[i]->screen_line(24).rfind(nodes[i].line24, 0), 0u) << doors[i]->screen_line(24);
  }
  for (const Node& node : nodes) {
    EXPECT_TRUE(is_socket(dir.file_path("node" + std::to_string(node.node) + ".sock")))
        << node.config;
  }
  EXPECT_FALSE(dir.exists("node0.sock"));
  EXPECT_FALSE(dir.exists("node7.sock"));
  for (auto& door : doors) {
    door->send("Q\r");
    EXPECT_EQ(door->wait_exit(), 0);
  }
  for (const Node& node : nodes) {
    EXPECT_FALSE(dir.exists("node" + std::to_string(node.node) + ".sock"));
  }
}

TEST(ChainNodes, AZtNodeThatIsNoNumberStopsTheDoorSayingSo) {
  DoorDir dir;
  dir.write_lines("CHAIN.TXT", chain_txt("Jane Caller"));
  dir.write_config("WWIV");
  DoorRun::Options options;
  options.env["ZT_NODE"] = "two";
  options.keep_stderr = true;
  DoorRun door(dir, options);
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.error_output().find("ZT_NODE='two' is no node number (0 to 32767)"),
            std::string::npos)
      << door.error_output();
  EXPECT_NE(door.screen_text().find("Configuration error."), std::string::npos)
      << door.screen_text();
}

}  // namespace
