// The folders of platform/ stand on one another without a circle: screen/
// and process/ at the bottom, console/ on top. A file whose include closes a
// circle fails here, naming the circle and the include that made it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/include_graph.h"

namespace fs = std::filesystem;

namespace {

// A circle as folder names, first repeated at the end; empty when none.
std::vector<std::string> find_circle(const FolderGraph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> circle;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    if (auto it = graph.find(folder); it != graph.end()) {
      for (const auto& [next, include] : it->second) {
        if (state[next] == 1) {
          auto from = std::find(path.begin(), path.end(), next);
          circle.assign(from, path.end());
          circle.push_back(next);
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, edges] : graph) {
    if (state[folder] == 0 && visit(folder)) break;
  }
  return circle;
}

TEST(PlatformFolders, IncludesBetweenFoldersFormNoCircle) {
  // Tests sit above every folder (they use testing/ and whatever they test),
  // so only the library's own sources and headers make the graph.
  const fs::path platform = fs::path(ZT_SOURCE_DIR) / "platform";
  const FolderGraph graph =
      read_include_graph(platform, "platform/", folders_in(platform), /*with_tests=*/false);
  ASSERT_FALSE(graph.empty()) << "no include between platform/ folders found";
  const std::vector<std::string> circle = find_circle(graph);
  std::string report;
  for (size_t i = 0; i + 1 < circle.size(); ++i) {
    report += describe_include(circle[i], circle[i + 1], graph.at(circle[i]).at(circle[i + 1]));
    report += "\n";
  }
  EXPECT_TRUE(circle.empty()) << "a circle of includes:\n" << report;
}

TEST(PlatformFolders, CircleFinderSeesACircle) {
  const FolderInclude any{"x.cc", "#include \"platform/b/b.h\""};
  const FolderGraph straight = {{"a", {{"b", any}}}, {"b", {{"c", any}}}};
  EXPECT_TRUE(find_circle(straight).empty());
  const FolderGraph round = {{"a", {{"b", any}}}, {"b", {{"c", any}}}, {"c", {{"a", any}}}};
  EXPECT_EQ(find_circle(round), (std::vector<std::string>{"a", "b", "c", "a"}));
}

}  // namespace
