#pragma once

#include <string>

// Chromium where the distribution puts it; empty when it is not installed
// (the browser's tests then skip).
std::string chromium_path();

// The start of a command line that runs `chromium` headless on a fresh
// profile in `profile` (created here), with nothing of its own fetched in the
// background, under a time limit: a browser that hangs fails the test rather
// than holding the run. What to do and the address follow.
std::string headless_chromium(const std::string& chromium, const std::string& profile);
