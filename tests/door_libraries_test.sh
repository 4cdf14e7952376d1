#!/usr/bin/env bash
# A board starts ztdoor for every call: the libraries the loader maps at each
# start are the start-up's largest cost beside the kernel's exec. ztdoor needs
# neither ncurses nor its terminfo library at start (it loads them when its
# local terminal first draws); optimised, no maths library either.
#   bash tests/door_libraries_test.sh BUILD-DIR LIBRARY...
set -euo pipefail
door=$1/bin/ztdoor
shift
needed=$(readelf -dW "$door" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
for lib in "$@"; do
  if grep -q "^$lib\.so" <<< "$needed"; then
    echo "FAIL: ztdoor needs $lib at start:" $needed >&2
    exit 1
  fi
done
echo "ztdoor needs at start:" $needed
