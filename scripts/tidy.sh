#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over the program sources.
# The build is g++'s: clang is told to pass over the warning options only g++ has.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
git ls-files 'platform/*.cc' 'common/*.cc' 'comms/*.cc' 'local/*.cc' 'maker/*.cc' 'sysop/*.cc' 'door/*.cc' 'tools/*.cc' | grep -v '_test\.cc$' |
  xargs run-clang-tidy -p build -quiet -extra-arg=-Wno-unknown-warning-option
