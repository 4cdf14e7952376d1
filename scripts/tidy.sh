#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy, every warning an
# error) over the program sources of the whole tree, on a build's compile
# commands. The test command runs it on its own build (test Tidy); by itself it
# configures and builds `build` first.
#   bash scripts/tidy.sh            # on build/
#   bash scripts/tidy.sh BUILD_DIR  # on a build that is already configured
# The build is g++'s: clang is told to pass over the warning options only g++
# has, and to leave changes of sign out of -Wconversion as g++ does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
if [ -z "$build" ]; then
  build=build
  cmake -S . -B "$build" -G Ninja > /dev/null
  cmake --build "$build" -j "$(nproc)" > /dev/null
fi
folders=(platform common comms local maker sysop door tools)
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files "${folders[@]/%//*.cc}" | grep -v '_test\.cc$')
else
  mapfile -t files < <(find "${folders[@]}" -name '*.cc' ! -name '*_test.cc')
fi
run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  -extra-arg=-Wno-sign-conversion \
  "${files[@]}"
