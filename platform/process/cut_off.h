#pragma once

#include <poll.h>

#include <functional>

// A reason to give up a long wait on something else (the sysop's shell): a
// descriptor that becomes ready when the reason may have come, for the wait
// to poll beside its own, and the test that says whether it has. The test
// may be asked at any time, before the wait too; an empty test never holds.
struct CutOff {
  int fd = -1;
  short events = POLLIN;
  std::function<bool()> holds;

  bool now() const { return holds && holds(); }
  // Whether a wait polls `fd` beside its own descriptors: a cut-off without
  // a test never holds, so waking for it would be for nothing.
  bool polled() const { return fd >= 0 && holds; }
};
