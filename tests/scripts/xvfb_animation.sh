#!/usr/bin/env bash
# On a real X server, grabs the screen halfway through a placing animation and checks that
# the window shows exactly the frame the paint box held then, though no event was processed;
# once at scale 1, once at QT_SCALE_FACTOR=2, where each pixel must be a crisp 2 x 2 block.
# Arguments: build folder, source folder.
set -euo pipefail
build=$1
probe="$build/bin/animation_probe"
if [ ! -x "$probe" ]; then
  echo "xvfb_animation: $probe is not built" >&2
  exit 1
fi
# shellcheck source=../../tools/common/built.bash
source "$2/tools/common/built.bash" "$build"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# compare prints the number of differing pixels on stderr and exits 1 when there are any.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

check() {
  local scale=$1 screen=$2 dir="$out/scale$1"
  mkdir -p "$dir"
  xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    status=0
    QT_SCALE_FACTOR=$3 "$1" "$2" >"$2/position" || status=$?
    kill "$wm" 2>/dev/null || true
    exit $status
  ' probe "$probe" "$dir" "$scale"

  local x y
  read -r x y <"$dir/position"
  convert "$dir/frame.png" -scale "$((100 * scale))%" "$dir/expected.png"
  local moved
  moved=$(differing "$dir/frame.png" "$dir/final.png")
  if [ "$moved" = "0" ]; then
    echo "xvfb_animation: the grab was not taken in the middle of the animation" >&2
    exit 1
  fi
  # The position is in logical pixels; at scale 2 the window manager may have put the
  # window on an odd device pixel, which the logical position rounds.
  local dx dy shown best=""
  for dy in 0 -1 1; do
    for dx in 0 -1 1; do
      [ "$scale" = 1 ] && { [ "$dx" = 0 ] && [ "$dy" = 0 ] || continue; }
      convert "$dir/screen.png" -crop "$((BoardAreaWidth * scale))x$((BoardAreaHeight * scale))+$((x * scale + dx))+$((y * scale + dy))" \
        +repage "$dir/shown.png"
      shown=$(differing "$dir/shown.png" "$dir/expected.png")
      best=${best:-$shown}
      if [ "$shown" = "0" ]; then
        echo "scale $scale: window at $x,$y shows the frame exactly ($moved pixels from the end)"
        return 0
      fi
    done
  done
  echo "xvfb_animation: at scale $scale the screen does not show the frame ($best pixels differ)" >&2
  exit 1
}

check 1 1024x768
check 2 1280x1024
echo "xvfb_animation: the frames reached the screen"
