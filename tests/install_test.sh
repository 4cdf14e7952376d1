#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a sysop would, and checks what
# lands there: each built program with its compressed manual page (which must
# render without a warning), the sample door directory, the guide, the
# copyright and the changelog. Then the Debian package made by cpack must hold
# exactly the same files, and Debian's lintian must find no error in it.
#   bash tests/install_test.sh BUILD-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
usr=$work/root/usr
for prog in ztdoor ztsysop ztmaker; do
  [ -x "$build/bin/$prog" ] || continue
  [ -x "$usr/bin/$prog" ] || fail "$prog not installed"
  version=$("$usr/bin/$prog" --version </dev/null)
  [ "${version%% *}" = "$prog" ] || fail "$prog --version said: $version"
  page=$usr/share/man/man1/$prog.1.gz
  [ -f "$page" ] || fail "no compressed manual page for $prog"
  [ ! -e "${page%.gz}" ] || fail "$prog.1 is installed uncompressed too"
  warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $prog.1: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $prog.1: $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^EXIT STATUS' || fail "$prog.1 has no exit status"
done
sample=$usr/share/doc/ztdoor/examples/sample-door
for f in ZTDOOR.CFG DOOR.SYS ZTMENU.DAT; do
  [ -f "$sample/$f" ] || fail "sample door directory lacks $f"
done
[ -f "$usr/share/doc/ztdoor/sysop-guide.md" ] || fail "no sysop's guide"
[ -f "$usr/share/doc/ztdoor/copyright" ] || fail "no copyright file"
gzip -dc "$usr/share/doc/ztdoor/changelog.gz" | head -1 | grep -q '^ztdoor (' ||
  fail "no changelog of the package's own"

(cd "$work/root" && find . -type f | sort) > "$work/installed"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort > "$work/packaged"
diff -u "$work/installed" "$work/packaged" || fail "the package holds other files than the install"
dpkg-deb -f "$deb" Depends | grep -q libtelnet || fail "the package does not depend on libtelnet"
# ztdoor loads ncurses itself, when its local terminal first draws.
dpkg-deb -f "$deb" Depends | grep -q libncursesw6 || fail "the package does not depend on libncursesw6"
# Errors only: the informational tags (hardening flags of a plain cmake build)
# are the build's business, not the package's.
lintian --fail-on error --no-tag-display-limit "$deb" > "$work/lintian" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work/lintian")"
if grep -q '^E: ' "$work/lintian"; then fail "lintian: $(grep '^E: ' "$work/lintian")"; fi
echo "install and package: ok"
