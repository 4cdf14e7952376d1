// The folders of platform/ stand on one another without a circle: screen/
// and process/ at the bottom, console/ on top. A file whose include closes a
// circle fails here, naming the circle and the include that made it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string file;  // the including file, from platform/
  std::string line;  // the include line as written
};

// Folder -> folder it includes from -> the first include that does it.
using FolderGraph = std::map<std::string, std::map<std::string, Include>>;

bool is_test_file(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with("_test.cc");
}

// Tests sit above every folder (they use testing/ and whatever they test),
// so only the library's own sources and headers make the graph.
FolderGraph read_graph(const fs::path& platform) {
  static const std::regex kInclude(R"(^\s*#\s*include\s+"platform/([a-z_]+)/[^"]+")");
  FolderGraph graph;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || is_test_file(path)) continue;
    if (path.extension() != ".cc" && path.extension() != ".h") continue;
    const fs::path relative = fs::relative(path, platform);
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) {
      continue;  // a file at the top of platform/ belongs to no folder
    }
    const std::string folder = relative.begin()->string();
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string target = match[1];
      if (target == folder) continue;
      graph[folder].try_emplace(target, Include{relative.string(), line});
    }
  }
  return graph;
}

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
  const FolderGraph graph = read_graph(fs::path(ZT_SOURCE_DIR) / "platform");
  ASSERT_FALSE(graph.empty()) << "no include between platform/ folders found";
  const std::vector<std::string> circle = find_circle(graph);
  std::string report;
  for (size_t i = 0; i + 1 < circle.size(); ++i) {
    const Include& include = graph.at(circle[i]).at(circle[i + 1]);
    report +=
        circle[i] + "/ -> " + circle[i + 1] + "/ (" + include.file + ": " + include.line + ")\n";
  }
  EXPECT_TRUE(circle.empty()) << "a circle of includes:\n" << report;
}

TEST(PlatformFolders, CircleFinderSeesACircle) {
  const Include any{"x.cc", "#include \"platform/b/b.h\""};
  const FolderGraph straight = {{"a", {{"b", any}}}, {"b", {{"c", any}}}};
  EXPECT_TRUE(find_circle(straight).empty());
  const FolderGraph round = {{"a", {{"b", any}}}, {"b", {{"c", any}}}, {"c", {{"a", any}}}};
  EXPECT_EQ(find_circle(round), (std::vector<std::string>{"a", "b", "c", "a"}));
}

}  // namespace
