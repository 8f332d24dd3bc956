#!/usr/bin/env bash
# The real game's ends other than the close question, with something earned or confirmed and
# not yet written: SIGTERM, SIGHUP, SIGINT and a display that goes away, with the solved notice
# or the name entry open, enter the score (with the name as typed so far) together with the
# close's writes; a close that meets another copy's write held up inside the lock waits for it,
# says so in a notice, and loses nothing of either, or, given up there, writes nothing and
# says so; a signal's close that cannot write says why on stderr and ends with status 1; what
# the options' OK confirmed is written before the give-up question; the player's own copies
# of the file beside it stay.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_settings_endings 270 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
config="$work/config"
export XDG_CONFIG_HOME="$config"
ini="$config/kestrum.ini"
own_x=""
own_wm=""
holder=""
mounted=""
endings_cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  [ -n "$own_wm" ] && kill "$own_wm" 2>/dev/null || true
  [ -n "$own_x" ] && kill "$own_x" 2>/dev/null || true
  [ -n "$mounted" ] && umount -l "$mounted" 2>/dev/null || true
  xsession_cleanup
}
trap endings_cleanup EXIT

# shellcheck source=tests/scripts/xscore.bash
source "$src/tests/scripts/xscore.bash"

start_window_manager || fail "openbox did not start"

# Each signal, with the solved notice open and with the name entry open: the score goes in.
for signal in TERM HUP INT; do
  for open in notice entry; do
    run="SIG$signal, $open open"
    stock_ini "$ini"
    start_game "$run"
    solve "$run"
    [ "$open" = entry ] && type_name "$run" Zed
    kill -"$signal" "$pid"
    ended_with 0 "$run"
    [ -n "$stock_row" ] || stock_row=$(ini_value "$ini" player1)
    row=$(ini_value "$ini" player0)
    [ -n "$row" ] && [ "$row" != "$stock_row" ] || fail "$run: the score was not entered (player0=$row)"
    if [ "$open" = entry ]; then
      [ "$(ini_value "$ini" player)" = Zed ] || fail "$run: the name typed so far was not kept: player=$(ini_value "$ini" player)"
    fi
    [ "$(ini_value "$ini" left)" = 100 ] && [ -n "$(ini_value "$ini" l100)" ] || fail "$run: the close's writes are missing"
    echo "$run: the score went in with the close's writes, status 0"
  done
done

# The player's own copies beside the file, one named as the game once named its temporaries.
stock_ini "$ini"
cp "$ini" "$config/.kestrum.ini.backup"
cp "$ini" "$config/.kestrum.ini.aB3xYz"
start_game "backup"
kill -TERM "$pid"
ended_with 0 "backup"
cmp -s "$config/.kestrum.ini.backup" <(printf '[Morbix V2.0]\nleft=100\ntop=50\nlevel=1\nsound=0\ntime=0\nl1=8000000000000000\n') ||
  fail "backup: .kestrum.ini.backup is gone or changed"
[ -f "$config/.kestrum.ini.aB3xYz" ] || fail "backup: .kestrum.ini.aB3xYz is gone"
rm -f "$config"/.kestrum.ini.?*[!k]
echo "backup: the player's copies beside the file stay"

# Another copy's write held up inside the lock (it read the file first, and puts it back with
# its own change 7 s later): the ending waits for it, says so, and then writes over it.
stock_ini "$ini"
start_game "lock"
solve "lock"
type_name "lock" Ida
flock -x "$config/.kestrum.ini.lock" bash -c \
  'cp "$1" "$1.other"; echo "l50=0000000000000000" >>"$1.other"; sleep 7; mv "$1.other" "$1"' _ "$ini" &
holder=$!
sleep 0.5
kill -TERM "$pid"
waiting() { windows | awk '$2 == 300 && $3 == 90 && $6 == "Morbix"' | grep -q .; }
wait_for 5 waiting || fail "lock: no notice of the waiting"
shoot waiting
kill -0 "$holder" 2>/dev/null || fail "lock: the other write ended before the notice was seen"
kill -0 "$pid" 2>/dev/null || fail "lock: the game did not wait for the other write"
wait "$holder" || fail "lock: the other write failed"
holder=""
ended_with 0 "lock"
[ "$(ini_value "$ini" l50)" = 0000000000000000 ] || fail "lock: the other copy's write was lost"
[ "$(ini_value "$ini" player)" = Ida ] || fail "lock: the score's name was lost: player=$(ini_value "$ini" player)"
echo "lock: the ending waited for the other write, said so, and both are in the file"

# The same wait given up with "Nicht speichern": nothing is written, and the ending says why.
stock_ini "$ini"
before=$(cat "$ini")
start_game "given up"
flock --no-fork -x "$config/.kestrum.ini.lock" sleep 60 &
holder=$!
sleep 0.5
kill -TERM "$pid"
wait_for 5 waiting || fail "given up: no notice of the waiting"
read -r notice _ <<<"$(windows | awk '$2 == 300 && $3 == 90 && $6 == "Morbix"' | head -n 1)"
xdotool mousemove --window "$notice" 150 67 click 1
ended_with 1 "given up"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""
grep -qF "Kann nicht nach $ini schreiben" "$work/game-given up.log" ||
  fail "given up: stderr does not say that nothing was written: $(cat "$work/game-given up.log")"
[ "$(cat "$ini")" = "$before" ] || fail "given up: the file was written"
echo "given up: nothing written, said on stderr, status 1"

# A signal's close that cannot write: a full disk (a small tmpfs; the superuser writes to any
# folder) or a read-only folder.
full="$work/full"
mkdir -p "$full"
if [ "$(id -u)" = 0 ]; then
  mount -t tmpfs -o size=64k tmpfs "$full" || fail "full disk: no tmpfs"
  mounted=$full
fi
XDG_CONFIG_HOME="$full/config"
stock_ini "$full/config/kestrum.ini"
start_game "cannot write"
if [ -n "$mounted" ]; then
  dd if=/dev/zero of="$full/fill" bs=4k 2>/dev/null || true
else
  chmod 500 "$full/config"
fi
kill -TERM "$pid"
ended_with 1 "cannot write"
grep -qF "Kann nicht nach $full/config/kestrum.ini schreiben" "$work/game-cannot write.log" ||
  fail "cannot write: stderr does not say why: $(cat "$work/game-cannot write.log")"
chmod 700 "$full/config"
[ -n "$mounted" ] && umount "$full" && mounted=""
XDG_CONFIG_HOME="$config"
echo "cannot write: said on stderr, status 1"

# A display that goes away: a server of our own, killed with the name entry open, and killed
# with the give-up question open after the options' OK.
own_display=":$((${DISPLAY#:} + 40))"
own_server() {
  Xvfb "$own_display" -screen 0 1024x768x24 -nolisten tcp >"$work/own-xvfb.log" 2>&1 &
  own_x=$!
  DISPLAY=$own_display wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "$1: the second X server did not start"
  DISPLAY=$own_display openbox >"$work/own-openbox.log" 2>&1 &
  own_wm=$!
  DISPLAY=$own_display wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "$1: no openbox on the second X server"
}
lose_display() {
  kill "$own_x"
  wait "$own_x" 2>/dev/null || true
  own_x=""
  wait "$own_wm" 2>/dev/null || true
  own_wm=""
  pid=$(cat "$work/lost.pid")
  wait_for 15 exited || fail "$1: the game outlived its X server by 15 s"
  pid=""
}

stock_ini "$ini"
own_server "lost display"
(
  export DISPLAY=$own_display
  start_game "lost display"
  solve "lost display"
  type_name "lost display" Lou
  echo "$pid" >"$work/lost.pid"
  pid=""
)
lose_display "lost display"
[ "$(ini_value "$ini" player)" = Lou ] || fail "lost display: the score's name was lost: player=$(ini_value "$ini" player)"
[ "$(ini_value "$ini" player0)" != "$stock_row" ] || fail "lost display: the score was lost"
echo "lost display: the score went in with the name typed so far"

stock_ini "$ini"
printf 'l2=FFFFFFFFFFFFFFFF\n' >>"$ini"
own_server "give-up question"
(
  export DISPLAY=$own_display
  start_game "give-up question"
  # Options: sound on, level 2 framed, OK: the game in play asks whether to give it up.
  xdotool mousemove --window "$main" 88 16 click 1
  wait_for 10 has_window 350 418 || fail "give-up question: the options dialog did not come up"
  read -r options _ <<<"$(window_of_size 350 418)"
  xdotool mousemove --window "$options" 30 356 click 1
  xdotool mousemove --window "$options" 68 38 click 1
  sleep 0.3
  xdotool mousemove --window "$options" 218 396 click 1
  wait_for 10 has_window 261 103 || fail "give-up question: no question after OK"
  echo "$pid" >"$work/lost.pid"
  pid=""
)
lose_display "give-up question"
[ "$(ini_value "$ini" sound)" = 1 ] || fail "give-up question: the sound OK confirmed was lost: sound=$(ini_value "$ini" sound)"
echo "give-up question: what OK confirmed was written before the question"
