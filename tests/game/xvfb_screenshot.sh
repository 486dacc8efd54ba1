#!/usr/bin/env bash
# The game under a virtual X server, as a player's desktop or a developer's
# Xvfb runs it: it starts, draws its frames and writes its screenshot. Such
# servers do not tell their refresh rate, which once left the game without a
# 32-bit display mode and its screenshot unwritten.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=$(head -n1 "$work/display")
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
status=0
env -u SDL_VIDEODRIVER DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/home" \
  "$game" -size 800 450 --frames 60 --screenshot "$work/shot.png" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the game ended with $status under Xvfb"
  find "$work/home" -name '*.log' -exec tail -n 20 {} \;
  exit 1
fi
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || {
  echo "the screenshot is not a PNG"
  exit 1
}
echo "screenshot written under Xvfb display :$display"
