// The tree's top folders stand in layers, each on a chain from a program's
// folder down to platform/:
//   door  -> comms -> common -> platform
//   sysop -> local -> common -> platform
//   maker -> local -> common -> platform
// A folder includes only from folders below it on a chain it is on (door/ may
// include common/ and platform/ directly): sysop/ and maker/ never include
// each other, local/ and the two above it never include comms/ or door/, and
// nothing includes from above. Tests and the testing/ helpers are held to the
// same rule, since a folder's test binary links that folder's libraries and
// those below it only. tools/, bench/, fuzz/ and tests/ stand on all of them
// and are not read. The check runs here, with the bottom layer, for the tree
// as a whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/include_graph.h"
#include "platform/testing/test_dir.h"

namespace fs = std::filesystem;

namespace {

// Each chain from the top down.
using Chains = std::vector<std::vector<std::string>>;
const Chains kChains = {
    {"door", "comms", "common", "platform"},
    {"sysop", "local", "common", "platform"},
    {"maker", "local", "common", "platform"},
};

// Folder -> the folders it may include from: those below it on its chains.
using Allowed = std::map<std::string, std::set<std::string>>;

Allowed allowed_below(const Chains& chains) {
  Allowed allowed;
  for (const std::vector<std::string>& chain : chains) {
    for (size_t i = 0; i < chain.size(); ++i) {
      std::set<std::string>& below = allowed[chain[i]];
      below.insert(chain.begin() + static_cast<std::ptrdiff_t>(i) + 1, chain.end());
    }
  }
  return allowed;
}

// Every include from one folder of `allowed` to a folder not allowed it (one
// on no chain of its own counts too), described; empty when there is none.
std::vector<std::string> wrong_includes(const fs::path& tree, const Allowed& allowed) {
  std::vector<std::string> folders;
  for (const auto& [folder, below] : allowed) {
    if (fs::is_directory(tree / folder)) folders.push_back(folder);
  }
  std::vector<std::string> wrong;
  const FolderGraph graph = read_include_graph(tree, "", folders, /*with_tests=*/true);
  for (const auto& [from, edges] : graph) {
    const std::set<std::string>& below = allowed.at(from);
    for (const auto& [to, include] : edges) {
      if (!below.contains(to)) wrong.push_back(describe_include(from, to, include));
    }
  }
  return wrong;
}

TEST(TreeLayers, IncludesGoOnlyDownTheirChains) {
  const Allowed allowed = allowed_below(kChains);
  for (const auto& [folder, below] : allowed) {
    ASSERT_TRUE(fs::is_directory(fs::path(ZT_SOURCE_DIR) / folder)) << folder << "/ is missing";
  }
  std::string report;
  for (const std::string& wrong : wrong_includes(ZT_SOURCE_DIR, allowed)) report += wrong + "\n";
  EXPECT_TRUE(report.empty()) << "includes against the layers:\n" << report;
}

TEST(TreeLayers, ChainsAllowWhatIsBelowOnlyThem) {
  const Allowed allowed = allowed_below(kChains);
  // clang-format off
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"door", "comms", true},     {"door", "common", true},    {"door", "platform", true},
      {"comms", "common", true},   {"common", "platform", true},
      {"sysop", "local", true},    {"maker", "local", true},    {"maker", "platform", true},
      {"sysop", "maker", false},   {"maker", "sysop", false},
      {"local", "comms", false},   {"sysop", "comms", false},   {"maker", "door", false},
      {"door", "local", false},    {"comms", "door", false},    {"common", "comms", false},
      {"common", "local", false},  {"platform", "common", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(allowed.at(c.from).contains(c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

// A small tree with one include of each wrong kind: up a chain, across to
// the other program, from a test, and to a folder on no chain; and includes
// that are fine or no edge at all.
TEST(TreeLayers, CheckFindsEachWrongIncludeInATree) {
  TestDir dir;
  for (const char* folder :
       {"door", "comms", "common", "platform", "local", "sysop", "maker", "tools"}) {
    dir.mkdir(folder);
  }
  dir.mkdir("common/testing");
  // clang-format off
  const struct {
    const char* file;
    const char* text;
  } files[] = {
      {"door/door.cc",             "#include \"common/a.h\"\n#include \"platform/p.h\"\n"},
      {"common/a.h",               "#pragma once\n  #  include \"platform/p.h\"\n"},
      {"common/testing/helper.h",  "#include \"platform/p.h\"\n#include \"common/a.h\"\n"},
      {"platform/p.cc",            "#include \"platform/p.h\"\n#include <gtest/gtest.h>\n"
                                   "#include \"gtest/gtest.h\"\n// #include is words here\n"},
      {"common/up.cc",             "#include \"common/a.h\"\n#include \"door/door.h\"\n"},
      {"sysop/across.cc",          "#include \"local/l.h\"\n#include \"maker/m.h\"\n"},
      {"local/l_test.cc",          "#include \"comms/c.h\"\n"},
      {"maker/m.h",                "#include \"tools/t.h\"\n"},
      {"maker/notes.txt",          "#include \"sysop/s.h\"\n"},
  };
  // clang-format on
  for (const auto& f : files) dir.write(f.file, f.text);
  EXPECT_EQ(wrong_includes(dir.path(), allowed_below(kChains)),
            (std::vector<std::string>{
                "common/ -> door/ (common/up.cc: #include \"door/door.h\")",
                "local/ -> comms/ (local/l_test.cc: #include \"comms/c.h\")",
                "maker/ -> tools/ (maker/m.h: #include \"tools/t.h\")",
                "sysop/ -> maker/ (sysop/across.cc: #include \"maker/m.h\")",
            }));
}

}  // namespace
