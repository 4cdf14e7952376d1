#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed.
# As root it installs what is missing; otherwise it prints the command to run.
# chromium: the results page is tested in a real headless browser.
# clang-format and clang-tidy: the test command holds the layout and the checks.
# libxml2-dev: ztmaker reads Moodle XML banks with libxml2's streaming
# xmlTextReader (and their question texts with its HTML parser).
set -euo pipefail
packages=(cmake ninja-build g++ clang pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev libtelnet-dev nlohmann-json3-dev libxml2-dev libpng-dev tmux groff-base
          man-db dpkg-dev file chromium lintian clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing build dependencies. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
