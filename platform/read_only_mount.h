#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// For tests: a small tmpfs at `dir`, filled by `fill` while writable, then
// made read-only; unmounted at the end. Needs root: `reason()` tells why not.
//   ReadOnlyMount ro(dir.host("RO"), [&] { /* write files */ });
//   if (!ro.ok()) GTEST_SKIP() << ro.reason();
class ReadOnlyMount {
 public:
  template <typename Fill>
  ReadOnlyMount(const std::string& dir, Fill fill) : dir_(dir) {
    if (geteuid() != 0) {
      reason_ = "read-only file system case needs root (tmpfs mount); skipped";
      return;
    }
    std::filesystem::create_directories(dir_);
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno) + "; skipped";
      return;
    }
    mounted_ = true;
    fill();
    if (mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      reason_ = std::string("cannot remount read-only: ") + std::strerror(errno) + "; skipped";
      return;
    }
    ok_ = true;
  }
  ~ReadOnlyMount() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool ok() const { return ok_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string dir_;
  std::string reason_;
  bool mounted_ = false;
  bool ok_ = false;
};
