#!/usr/bin/env bash
# Plays the real program on a real sound server and listens to what the sink played: a private
# PulseAudio daemon with a null sink, whose monitor a recorder of ours takes down with its time
# base, while a game is played through real input on an X server. From the recording: every cue
# of the moves sounds complete and in order, the first one of the run included; a placing's cue
# starts at its click, not after the animation; a new cue cuts the one before; a cue plays on
# while a notice is open. Then a run with sound off, which must send the server nothing, and
# one whose server goes away and comes back.
# Arguments: build folder, source folder.
set -euo pipefail

for tool in xvfb-run openbox xdotool xwininfo xprop import pulseaudio pactl python3; do
  command -v "$tool" >/dev/null || { echo "xvfb_sound: $tool is not installed" >&2; exit 77; }
done
# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_sound 140 1024x768 bin/sound_probe -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
probe="$build/bin/sound_probe"
# shellcheck source=tests/scripts/cuesink.bash
source "$(dirname "$0")/cuesink.bash"
fail() {
  keep=1
  echo "xvfb_sound: $*" >&2
  exit 1
}

start_server
start_window_manager || fail "openbox did not start"

ini="$work/config/kestrum.ini"
# Level 1 holds two objects, at (1, 1) and (8, 8), and the clock does not run.
write_settings() {
  printf '[Morbix V2.0]\r\nleft=100\r\ntop=50\r\nlevel=1\r\nsound=%s\r\ntime=0\r\nl1=8000000000000001\r\n' "$1" >"$ini"
}

# Every cue file beside the game, in the order of the cue numbers.
cues_heard() {
  local files
  mapfile -t files < <(printf '%s\n' "$build"/game/w*.wav | sort -V)
  "$probe" track "$work/$1.raw" "${files[@]}" >"$work/$1.cues"
}

start_game() {
  "$game" >"$work/game-$1.log" 2>&1 &
  pid=$!
  wait_for 15 titled_main || fail "run $1: no main window titled \"$title\""
  read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}
end_game() { stop "$pid"; pid=""; }

now() { date +%s%N; }
press_icon() { xdotool mousemove --window "$main" "$icon_x" "$(icon_y "$1")" click 1; }
press_cell() { xdotool mousemove --window "$main" "$(cell_x "$1")" "$(cell_y "$2")" click 1; }
complement() { echo $(($1 % 2 == 1 ? $1 + 1 : $1 - 1)); }

# Run 1, sound on.
write_settings 1
start_recording on
start_game 1
import -window root -depth 8 "ppm:$work/board.ppm"
read -r -a cells <<<"$(python3 "$src/tools/screenshots/pixels.py" board "$work/board.ppm" "$ox" "$oy" "$src/assets/pictures")"
a=${cells[0]} b=${cells[63]}
[[ "$a" =~ ^[1-6]$ && "$b" =~ ^[1-6]$ ]] || fail "run 1: the board is not two plain objects at (1, 1) and (8, 8): ${cells[*]}"
# A kind that is neither A's own nor its complement: A takes its placed object.
for k in 1 2 3 4 5 6; do
  [ "$k" != "$a" ] && [ "$k" != "$(complement "$a")" ] && { place=$k; break; }
done

press_icon "$place"                           # 6, the first cue of the run, right after the start
sleep 0.4
placed_at=$(now)                              # xdotool's own start counts against the cue
press_cell 1 1                                # 1, while the placing's animation runs
press_icon "$(complement "$b")"               # 6, taken when the animation has ended
sleep 0.9
press_cell 8 8                                # 2, cut by 3: the revert pass turns A back
sleep 1.2
press_icon "$(complement "$place")"           # 6: A now holds a plain object of that kind
sleep 0.4
press_cell 1 1                                # 2, cut by 5: solved, and its notice opens
sleep 2.2
end_game
stop_recording

cues_heard on
mapfile -t found <"$work/on.cues"
expected=(6 1 6 2 3 6 2 5)
got=$(cut -d' ' -f1 "$work/on.cues" | tr '\n' ' ')
[ "$got" = "${expected[*]} " ] || fail "run 1: the cues heard are ${got:-none}, expected ${expected[*]}"

rate=22050
cuts=0
for i in "${!found[@]}"; do
  read -r cue onset played length missed stalled <<<"${found[$i]}"
  [ "$missed" -le $((rate / 1000)) ] ||
    fail "run 1: cue $i (w$cue) lost $((missed * 1000 / rate)) ms of its start"
  # Cues 4 and 7 follow the moves of cues 3 and 6 (the revert pass, the solved game): on a
  # quiet machine while those still sound, and then they cut them: the cues heard above hold
  # nothing else, neither the two mixed nor the rest of the one cut. (A new cue cuts the one
  # before on every machine in tests/view and tests/platform.) A busy machine may draw the
  # dissolve so slowly that the cue has ended first. Where the stream ran dry for a moment,
  # the cue went on after the stall, which counts in its span.
  if [ "$i" = 3 ] || [ "$i" = 6 ]; then
    read -r _ next _ <<<"${found[$((i + 1))]}"
    [ "$next" -lt $((onset + stalled + length)) ] && { cuts=$((cuts + 1)); continue; }
  fi
  [ "$played" = "$length" ] || fail "run 1: cue $i (w$cue) sounded $played of its $length frames"
done
echo "run 1: heard ${expected[*]}, each complete but where the next cue cut it ($cuts of 2 came during the cue before)"

# The placing's cue against the click, in order: the press queued during the placing's
# animation is taken when the animation has ended, at least its 500 ms after the click, and
# the placing's cue sounded whole (above) before that press's cue: it started at its click,
# during the animation. (A cue fed from the game's thread began when the animation had ended,
# and the queued press's cue cut it.) The recorder's time base is the time its first sample
# was played at the sink, so a frame's time is that plus frame / rate; a busy machine only
# makes the animation end later. How soon the cue follows the click is the benchmark's figure
# (bench/sound/click_latency.sh), never this check's.
t0=$(cat "$work/on.raw.t0")
read -r _ place_onset _ <<<"${found[1]}"
read -r _ after_onset _ <<<"${found[2]}"
ms_after_click() { echo $(((t0 + $1 * 1000000000 / rate - placed_at) / 1000000)); }
[ "$(ms_after_click "$after_onset")" -ge 490 ] ||
  fail "run 1: the press queued during the animation sounded $(ms_after_click "$after_onset") ms after the click, before the animation's end"
echo "run 1: the placing's cue sounded whole during its animation, before the queued press's; here $(ms_after_click "$place_onset") ms after the click"

# Run 2, sound off: the moves send nothing, and the game never even connects.
write_settings 0
start_recording off
start_game 2
press_icon "$place"
sleep 0.3
press_cell 1 1
sleep 1.2
clients=$(pactl list clients | grep -c 'application.name = "Morbix"' || true)
end_game
stop_recording
[ "$clients" = 0 ] || fail "run 2: with sound off the game connected to the sound server"
cues_heard off
[ ! -s "$work/off.cues" ] || fail "run 2: with sound off the sink played: $(tr '\n' ';' <"$work/off.cues")"
echo "run 2: with sound off the game sent the server nothing"

# Run 3: the server goes away during a game and comes back; the game plays on without it and
# finds it again at the next cue.
write_settings 1
start_game 3
stop "$server"
press_icon 1                                  # 6, with no server
sleep 0.3
press_icon 2                                  # 6, with no server
sleep 0.5
start_server
start_recording back
press_icon 3                                  # 6, heard again
sleep 0.5
exited && fail "run 3: the game ended when the sound server went away"
end_game
stop_recording
cues_heard back
[ "$(cut -d' ' -f1,3,4,5 "$work/back.cues")" = "6 1985 1985 0" ] ||
  fail "run 3: after the server came back the next cue sounded as: $(tr '\n' ';' <"$work/back.cues")"
echo "xvfb_sound: all three runs passed"
