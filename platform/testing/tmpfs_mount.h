#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// For tests: a small tmpfs mounted at `dir` (made when missing) for the
// object's life, e.g. to meet a real full disk. Needs root: `reason()` tells
// why not.
//   TmpfsMount disk(dir.host("SMALL"), "size=4k");
//   if (!disk.ok()) GTEST_SKIP() << disk.reason();
class TmpfsMount {
 public:
  TmpfsMount(const std::string& dir, const std::string& options) : dir_(dir) {
    if (geteuid() != 0) {
      reason_ = "needs root (tmpfs mount); skipped";
      return;
    }
    std::filesystem::create_directories(dir_);
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno) + "; skipped";
      return;
    }
    mounted_ = true;
  }
  ~TmpfsMount() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool ok() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::string reason_;
  bool mounted_ = false;
};
