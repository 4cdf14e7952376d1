/*
 * Looks for a Chromium that this user may execute and builds the shell text that starts it, ready
 * for more arguments.
 */
#include "tests/headless_chromium.h"

#include <unistd.h>

#include <filesystem>

std::string chromium_path() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "";
}

std::string headless_chromium(const std::string& chromium, const std::string& profile) {
  // The parent must exist; a profile directory already there is kept as it is.
  std::filesystem::create_directory(profile);
  // Its sandbox will not start as root.
  return "timeout 120 " + chromium +
         " --headless --disable-gpu --no-first-run --disable-background-networking"
         " --disable-component-update --disable-sync --user-data-dir=" +
         profile + (geteuid() == 0 ? " --no-sandbox" : "");
}
