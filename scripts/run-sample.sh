#!/usr/bin/env bash
# Builds the door and runs it on the sample door directory, in this terminal,
# as a local call (the sysop at the keyboard). The sample directory is made
# by the build from sample/; callers' answers stay in it between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target ztdoor sample_door
cd build/sample
ZT_CONSOLE=terminal exec ../bin/ztdoor ZTDOOR.CFG
