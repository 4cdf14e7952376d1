#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/testing/tmpfs_mount.h"

// For tests: a small tmpfs at `dir`, filled by `fill` while writable, then
// made read-only; unmounted at the end. Needs root: `reason()` tells why not.
//   ReadOnlyMount ro(dir.host("RO"), [&] { /* write files */ });
//   if (!ro.ok()) GTEST_SKIP() << ro.reason();
class ReadOnlyMount {
 public:
  template <typename Fill>
  ReadOnlyMount(const std::string& dir, Fill fill) : tmpfs_(dir, "size=1m") {
    if (!tmpfs_.ok()) {
      reason_ = "read-only file system case " + tmpfs_.reason();
      return;
    }
    fill();
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      reason_ = std::string("cannot remount read-only: ") + std::strerror(errno) + "; skipped";
      return;
    }
    ok_ = true;
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool ok() const { return ok_; }
  const std::string& reason() const { return reason_; }

 private:
  TmpfsMount tmpfs_;
  std::string reason_;
  bool ok_ = false;
};
