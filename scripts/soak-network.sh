#!/usr/bin/env bash
# The soak over a network file system: one GlusterFS volume on a local brick,
# mounted twice by its FUSE client (two clients, as two machines would be),
# the doors spread over both mounts and ztsysop adding and removing a
# selection through the second one. Runs once on the volume's default
# options and once with the settings of docs/sysop-guide.md ("Several
# machines"), prints both results, and takes away everything it made.
#
#   sudo bash scripts/soak-network.sh [soak options, default: --doors 16 --sessions 500]
#   (JOBS=N: build with N jobs)
#
# Root only (it mounts); not part of the test command. Installs GlusterFS
# from Debian when glusterd is missing. It ends only the processes it
# started: its own glusterd (when none was running) and its two mounts' clients.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "soak-network.sh: run as root (it installs GlusterFS and mounts a volume)" >&2
  exit 2
fi
soak_options=("$@")
[ ${#soak_options[@]} -eq 0 ] && soak_options=(--doors 16 --sessions 500)

bash scripts/deps.sh
if ! command -v glusterd >/dev/null || ! command -v glusterfs >/dev/null; then
  echo "Installing GlusterFS from the Debian archive"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq glusterfs-server glusterfs-client
fi
build=build/network
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target ztdoor ztsysop soak sample_door >/dev/null

work=$(mktemp -d -t zt-gluster-XXXXXX)
volume="ztsoak$$"
glusterd_pid=""
volume_made=""
mounts=()

unmount_all() {
  local m pid
  for m in "${mounts[@]}"; do
    pid=$(cat "$work/$(basename "$m").pid" 2>/dev/null || true)
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    # The client ends with its mount; a client that hangs on is ours to end.
    if [ -n "$pid" ]; then
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill "$pid" 2>/dev/null || true
    fi
  done
  mounts=()
}

clean_up() {
  set +e
  unmount_all
  if [ -n "$volume_made" ]; then
    gluster --mode=script volume stop "$volume" force >/dev/null 2>&1
    gluster --mode=script volume delete "$volume" >/dev/null 2>&1
  fi
  if [ -n "$glusterd_pid" ]; then
    kill "$glusterd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$glusterd_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$work"
}
trap clean_up EXIT

# glusterd: the one running, or one of ours.
if ! gluster --mode=script pool list >/dev/null 2>&1; then
  glusterd -p "$work/glusterd.pid" --log-file="$work/glusterd.log"
  for _ in $(seq 50); do [ -s "$work/glusterd.pid" ] && break; sleep 0.1; done
  glusterd_pid=$(cat "$work/glusterd.pid")
  for _ in $(seq 50); do gluster --mode=script pool list >/dev/null 2>&1 && break; sleep 0.2; done
fi

mkdir -p "$work/brick"
# A brick on the root file system needs "force".
gluster --mode=script volume create "$volume" "$(hostname):$work/brick" force >/dev/null
volume_made=yes
gluster --mode=script volume start "$volume" >/dev/null

mount_twice() {
  local n
  for n in 1 2; do
    mkdir -p "$work/mount$n"
    glusterfs --volfile-server=localhost --volfile-id="$volume" "$@" \
      --log-file="$work/mount$n.log" -p "$work/mount$n.pid" "$work/mount$n"
    mounts+=("$work/mount$n")
  done
  for n in 1 2; do
    for _ in $(seq 100); do mountpoint -q "$work/mount$n" && break; sleep 0.1; done
    mountpoint -q "$work/mount$n" || { echo "soak-network.sh: mount $n did not come up" >&2; exit 1; }
  done
}

run_soak() {
  local title=$1
  echo
  echo "== $title"
  local started=$SECONDS
  set +e
  "$build/bin/soak" --door "$build/bin/ztdoor" --sample "$build/sample" \
    --sysop "$build/bin/ztsysop" --dirs "$work/mount1,$work/mount2" "${soak_options[@]}" \
    > "$work/soak.out" 2>&1
  local status=$?
  set -e
  # The summary; each broken script's own lines are long, so only how many.
  grep -v '^session ' "$work/soak.out" | grep -E 'doors,|mounts|ztsysop|records:|to exit' || true
  echo "soak exit status $status, $((SECONDS - started)) s"
}

mount_twice
run_soak "GlusterFS, the volume's default options"
unmount_all

# The guide's settings: no caching translator in the client, and the FUSE
# mount asking the client for every name, attribute and read.
for option in performance.write-behind performance.io-cache performance.quick-read \
              performance.stat-prefetch performance.read-ahead performance.open-behind \
              performance.readdir-ahead performance.nl-cache; do
  gluster --mode=script volume set "$volume" "$option" off >/dev/null
done
mount_twice --attribute-timeout=0 --entry-timeout=0 --negative-timeout=0 --direct-io-mode=enable
run_soak "GlusterFS, the guide's settings"
