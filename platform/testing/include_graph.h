#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

// For the tests of how folders stand on one another: which folder's files
// include from which other folder, read from the include lines of the
// sources themselves.

struct FolderInclude {
  std::string file;  // the including file, from the tree's top
  std::string line;  // the include line as written
};

// Folder -> folder it includes from -> the first include that does it.
using FolderGraph = std::map<std::string, std::map<std::string, FolderInclude>>;

inline bool is_test_source(const std::filesystem::path& path) {
  return path.filename().string().ends_with("_test.cc");
}

// The includes between the given folders of `tree` (each read whole, with its
// sub-folders), written as "<prefix><folder>/...": the folders of platform/
// are included as "platform/screen/...", the tree's top folders as
// "common/...". An include of a name that is no folder of the tree (a
// library's "gtest/gtest.h") is no edge; neither is one within a folder.
inline FolderGraph read_include_graph(const std::filesystem::path& tree, const std::string& prefix,
                                      const std::vector<std::string>& folders, bool with_tests) {
  const std::regex include("^\\s*#\\s*include\\s+\"" + prefix + "([A-Za-z0-9_]+)/[^\"]+\"");
  FolderGraph graph;
  for (const std::string& folder : folders) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree / folder)) {
      const std::filesystem::path& path = entry.path();
      if (!entry.is_regular_file() || (!with_tests && is_test_source(path))) continue;
      if (path.extension() != ".cc" && path.extension() != ".h") continue;
      std::ifstream in(path);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        if (target == folder || !std::filesystem::is_directory(tree / target)) continue;
        graph[folder].try_emplace(
            target, FolderInclude{std::filesystem::relative(path, tree).string(), line});
      }
    }
  }
  return graph;
}

// The folders directly inside `tree`.
inline std::vector<std::string> folders_in(const std::filesystem::path& tree) {
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(tree)) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  return folders;
}

// "door/ -> sysop/ (door/x.cc: #include "sysop/y.h")", for a failure's report.
inline std::string describe_include(const std::string& from, const std::string& to,
                                    const FolderInclude& include) {
  return from + "/ -> " + to + "/ (" + include.file + ": " + include.line + ")";
}
