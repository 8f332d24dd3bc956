#!/usr/bin/env bash
# On a real X server, grabs the screen halfway through a placing animation and checks that
# the window shows exactly the frame the paint box held then, though no event was processed.
# Arguments: build folder, source folder.
set -euo pipefail
build=$1
probe="$build/bin/animation_probe"
if [ ! -x "$probe" ]; then
  echo "xvfb_animation: $probe is not built" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  "$1" "$2" >"$2/position" || status=$?
  kill "$wm" 2>/dev/null || true
  exit $status
' probe "$probe" "$out"

read -r x y <"$out/position"
convert "$out/screen.png" -crop "480x400+$x+$y" +repage "$out/shown.png"
# compare prints the number of differing pixels on stderr and exits 1 when there are any.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
shown=$(differing "$out/shown.png" "$out/frame.png")
moved=$(differing "$out/frame.png" "$out/final.png")
echo "window at $x,$y; pixels differing from the frame: $shown; frame against the end: $moved"
if [ "$shown" != "0" ]; then
  echo "xvfb_animation: the screen does not show the frame being animated" >&2
  exit 1
fi
if [ "$moved" = "0" ]; then
  echo "xvfb_animation: the grab was not taken in the middle of the animation" >&2
  exit 1
fi
echo "xvfb_animation: the frame reached the screen"
