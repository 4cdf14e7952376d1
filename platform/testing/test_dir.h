/*
 * Gives a test its own directory by switching the process-wide working directory in the
 * constructor and back in the destructor, so objects that overlap must end in reverse order. The
 * file helpers go through host(), which builds on an absolute path.
 */
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos_path.h"

// For tests: a fresh temporary directory, made the working directory (with the
// DOS current drive found again) for the test's life, and removed afterwards.
//   TestDir dir;  dir.write("ZTMENU.DAT", bytes);  dir.read("ZTMENU.DAT");
class TestDir {
 public:
  TestDir() {
    // mkdtemp writes the final name over the X's, so the pattern must be a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? std::filesystem::canonical(pattern).string() : "";
    old_ = std::filesystem::current_path();
    // Must come before the drive reset, which is to see the new directory.
    std::filesystem::current_path(path_);
    dos_reset_drives();
  }
  ~TestDir() {
    // Errors are collected here because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    // A test may have taken away the owner's rights on the directory; remove_all needs them back.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
    dos_reset_drives();
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::string& path() const { return path_; }
  std::string host(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(host(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(host(name)); }
  void mkdir(const std::string& name) const { std::filesystem::create_directories(host(name)); }

 private:
  std::string path_;
  std::filesystem::path old_;
};
