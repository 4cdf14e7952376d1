#!/usr/bin/env bash
# Builds the door and runs it on the sample door directory in this terminal.
#   bash scripts/run-sample.sh                   a local call: the sysop at the keyboard
#   bash scripts/run-sample.sh tcp:0.0.0.0:2323  a remote call: waits for one telnet caller
#                                                on that port, the sysop watching here
# The sample directory is made by the build from sample/; the caller file and
# the answers given stay in it between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target ztdoor sample_door
cd build/sample
if [ $# -eq 0 ]; then
  ZT_CONSOLE=terminal exec ../bin/ztdoor ZTDOOR.CFG
fi
# A remote call: the same directory, with a drop file for a caller on COM1.
mkdir -p remote
sed -e '1s/.*/COM1:/' -e '2s/.*/38400/' -e '10s/.*/TELNET CALLER/' DOOR.SYS > remote/DOOR.SYS
sed -e '1s/.*/REMOTE/' ZTDOOR.CFG > remote.cfg
ZTDOOR_COM1="$1" ZT_CONSOLE=terminal exec ../bin/ztdoor REMOTE.CFG
