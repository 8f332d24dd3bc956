#!/usr/bin/env bash
# Click-to-cue benchmark: how soon a placing's cue sounds after its click, through the whole
# game as a player has it: a real click on an X server (Xvfb with openbox), the game's sound
# thread, a private PulseAudio server with a null sink. Each round starts the game on level 1
# (two objects, no clock), chooses a kind, clicks the object at (1, 1) with it, and finds the
# placing's cue in the recording of the sink's monitor (sound_probe record and track, as the
# sound check does); the click's time is taken just before xdotool starts, so xdotool's own
# start counts against the cue.
#   bench/sound/click_latency.sh [build folder] [rounds]
# Prints each round's latency, then the median, the maximum and the minimum.
set -euo pipefail

if [ "${1:-}" != --under-x ]; then
  build=$(cd "${1:-build}" && pwd)
  export MORBIX_BENCH_ROUNDS=${2:-20}
  set -- "$build" "$(cd "$(dirname "$0")/../.." && pwd)"
fi
for tool in xvfb-run openbox xdotool xwininfo xprop import pulseaudio pactl python3; do
  command -v "$tool" >/dev/null || { echo "click_latency: $tool is not installed" >&2; exit 1; }
done
# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb click_latency 170 1024x768 bin/sound_probe -- "$@"

# shellcheck source=../../tests/scripts/xcheck.bash
source "$(dirname "$0")/../../tests/scripts/xcheck.bash" "$@"
probe="$build/bin/sound_probe"
rounds=${MORBIX_BENCH_ROUNDS:-20}
# shellcheck source=../../tests/scripts/cuesink.bash
source "$(dirname "$0")/../../tests/scripts/cuesink.bash"
start_server
start_window_manager || fail "openbox did not start"
printf '[Morbix V2.0]\r\nleft=100\r\ntop=50\r\nlevel=1\r\nsound=1\r\ntime=0\r\nl1=8000000000000001\r\n' \
  >"$work/config/kestrum.ini"
mapfile -t cue_files < <(printf '%s\n' "$build"/game/w*.wav | sort -V)
rate=22050
now() { date +%s%N; }

for round in $(seq "$rounds"); do
  start_recording round
  "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_for 15 titled_main || fail "round $round: no main window"
  read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  shoot board
  read -r a _ <<<"$(px board "$work/board.ppm" "$ox" "$oy" "$pictures")"
  [[ "$a" =~ ^[1-6]$ ]] || fail "round $round: no plain object at (1, 1)"
  # A kind that is neither the object's own nor its complement: the object takes it.
  for k in 1 2 3 4 5 6; do
    [ "$k" != "$a" ] && [ "$k" != $((a % 2 == 1 ? a + 1 : a - 1)) ] && { place=$k; break; }
  done
  xdotool mousemove --window "$main" "$icon_x" "$(icon_y "$place")" click 1
  sleep 0.4
  clicked=$(now)
  xdotool mousemove --window "$main" "$(cell_x 1)" "$(cell_y 1)" click 1
  sleep 0.8
  stop "$pid"; pid=""
  stop_recording
  "$probe" track "$work/round.raw" "${cue_files[@]}" >"$work/round.cues"
  # The icon's cue (6), then the placing's (1).
  read -r cue onset _ <<<"$(sed -n 2p "$work/round.cues")"
  [ "$cue" = 1 ] || fail "round $round: heard $(cut -d' ' -f1 "$work/round.cues" | tr '\n' ' '), not 6 1"
  t0=$(cat "$work/round.raw.t0")
  ms=$(awk -v t0="$t0" -v o="$onset" -v r="$rate" -v c="$clicked" 'BEGIN { printf "%.1f", (t0 + o * 1e9 / r - c) / 1e6 }')
  echo "round $round: the placing's cue $ms ms after its click" | tee -a "$work/rounds"
done
sed -E 's/.* cue ([0-9.]+) ms .*/\1/' "$work/rounds" | sort -n | awk '{ v[NR] = $1 }
  END {
    printf "click to cue over %d rounds: median %.1f ms, max %.1f ms, min %.1f ms\n",
      NR, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR], v[1]
  }'
