#!/bin/sh
# The idle front end through the sdl host on a virtual X server of its own: the game is
# started from the sample install, left alone until its front end waits for a player,
# and then watched for a few seconds. Prints the CPU time the process took per second of
# wall time and the frames it presented per second (counted from the frames folder, where
# only every tenth frame is saved, under its own number).
#
#   bench/idle_front_end.sh [build folder] [seconds watched] [core]
#
# With a core (a number) the game runs on that core alone, as the benchmarks do.
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-5}
core=${3:-}
settle=${SETTLE:-25}  # start-up logo, legal screen and the intro movie

command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)"; exit 1; }
[ -x "$build/install/birdwood" ] || { echo "no sample install in $build (make bench writes it)"; exit 1; }

work=$(mktemp -d /tmp/birdwood-idle-XXXXXX)
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${KEEP_LAST_FRAME:-}" ] && cp "$work/frames/$(ls "$work/frames" | tail -1)" "$KEEP_LAST_FRAME" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number: Xvfb writes the one it took once it answers.
number=$((200 + $$ % 500))
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
mkfifo "$work/ready"
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset -displayfd 3 3>"$work/ready" 2>/dev/null &
xpid=$!
read -r answer <"$work/ready"
[ "$answer" = "$number" ] || { echo "the X server did not start"; exit 1; }

# A registry of its own, so that the instance lock of another copy is not met.
cp "$build/registry" "$work/registry"
mkdir "$work/frames"
pin=""
[ -n "$core" ] && pin="taskset -c $core"
(cd "$build/install" && exec env DISPLAY=":$number" BIRDWOOD_HOST=sdl BIRDWOOD_REGISTRY="$work/registry" \
    BIRDWOOD_FRAMES="$work/frames" BIRDWOOD_FRAMES_EVERY=10 BIRDWOOD_NET_LOOPBACK=1 SDL_AUDIODRIVER=dummy \
    $pin ./birdwood >"$work/out" 2>&1) &
gpid=$!
sleep "$settle"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$gpid/stat"; }
last_frame() { ls "$work/frames" | sed -n 's/^frame0*\([0-9][0-9]*\)\.bmp$/\1/p' | sort -n | tail -1; }
[ -e "/proc/$gpid/stat" ] || { echo "the game ended early:"; cat "$work/out"; exit 1; }
cpu0=$(cpu_ticks)
frame0=$(last_frame)
t0=$(date +%s.%N)
sleep "$seconds"
cpu1=$(cpu_ticks)
frame1=$(last_frame)
t1=$(date +%s.%N)
awk -v c0="$cpu0" -v c1="$cpu1" -v f0="${frame0:-0}" -v f1="${frame1:-0}" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
    wall = t1 - t0
    printf "idle front end: %.2f s wall, cpu %.3f s per wall second, %.1f frames presented per second (+-2)\n",
        wall, ((c1 - c0) / hz) / wall, (f1 - f0) / wall
}'
