#!/usr/bin/env bash
# The real game under a real XSMP session manager (tests/session/xsmp_manager): a checkpoint
# ("save yourself" without shutdown) during play writes what the close would write, is answered
# as done, and the game plays on; a checkpoint with the name entry open leaves it open, and its
# OK then enters the score once; a shutdown ("save yourself" with shutdown, then "die") with
# the name entry open enters the score under the name typed so far with the close's writes,
# and the game ends with status 0.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_settings_session 300 1024x768 bin/xsmp_manager -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
# shellcheck source=tests/scripts/xscore.bash
source "$src/tests/scripts/xscore.bash"
export XDG_CONFIG_HOME="$work/config"
ini="$XDG_CONFIG_HOME/kestrum.ini"
manager=""
session_cleanup() {
  # SIGTERM ends the manager, and it takes its socket away.
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null || true
  xsession_cleanup
}
trap session_cleanup EXIT

# Before the session manager: openbox would join the session, and end with it.
start_window_manager || fail "openbox did not start"

# The manager reads its commands from a FIFO held open here, and says what the client answered
# in its log, one a line; the game finds it through the environment, as under a desktop.
mkfifo "$work/manager.in"
"$build/bin/xsmp_manager" "$work/iceauthority" <"$work/manager.in" >"$work/manager.log" 2>"$work/manager.err" &
manager=$!
exec 7>"$work/manager.in"
listening() { grep -q '^SESSION_MANAGER=' "$work/manager.log"; }
wait_for 10 listening || fail "the session manager did not start: $(cat "$work/manager.err")"
SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$work/manager.log")
export SESSION_MANAGER ICEAUTHORITY="$work/iceauthority"

# Whether the manager has said the line at least n times.
said() { [ "$(grep -cxF "$1" "$work/manager.log")" -ge "$2" ]; }
# Sends a command and waits for the client's done to it, the n-th done of the run.
save_yourself() {
  echo "$1" >&7
  wait_for 15 said "save-yourself-done success=1" "$3" ||
    fail "$2: no successful done for the $1 (the manager said: $(tr '\n' ' ' <"$work/manager.log"))"
}
alive() { kill -0 "$pid" 2>/dev/null && titled_main || fail "$1: the game has gone (the manager said: $(tr '\n' ' ' <"$work/manager.log"))"; }
# The table's rows as the file holds them.
rows() { for n in 0 1 2 3 4 5 6 7 8 9; do ini_value "$ini" "player$n"; done; }

# A checkpoint during play: the window has moved and the file lacks 99 levels; only the close
# writes the one and puts the others back.
stock_ini "$ini"
start_game "checkpoint"
wait_for 10 said registered 1 || fail "checkpoint: the game did not register with the session manager"
stock_ini "$work/stock.ini"
cmp -s "$ini" "$work/stock.ini" || fail "checkpoint: the start wrote the file"
xdotool windowmove "$main" 300 200
moved() { [ "$(window_of_size "$main_width" "$main_height" | cut -d' ' -f4)" -ge 300 ]; }
wait_for 5 moved || fail "checkpoint: the window did not move"
read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
save_yourself checkpoint "checkpoint in play" 1
[ "$(ini_value "$ini" left)" -ge 250 ] && [ -n "$(ini_value "$ini" l100)" ] ||
  fail "checkpoint in play: the close's writes are missing: left=$(ini_value "$ini" left) l100=$(ini_value "$ini" l100)"
sleep 1
alive "checkpoint in play"
# Play goes on: the move still solves the level.
solve "checkpoint in play"
echo "checkpoint in play: done, the close's writes in the file, the game plays on"

# A checkpoint with the name entry open: it stays open, the score waits for its OK, which
# enters it once, and the close after it adds nothing.
type_name "checkpoint in the entry" Kai
before=$(rows)
save_yourself checkpoint "checkpoint in the entry" 2
sleep 1
alive "checkpoint in the entry"
has_window 362 334 || fail "checkpoint in the entry: the name entry closed"
[ "$(rows)" = "$before" ] || fail "checkpoint in the entry: the score went in before its OK"
read -r entry _ <<<"$(window_of_size 362 334)"
xdotool windowactivate --sync "$entry" 2>/dev/null || true
xdotool key Return
entered() { [ "$(ini_value "$ini" player)" = Kai ]; }
wait_for 10 entered || fail "checkpoint in the entry: OK did not enter the score under Kai: player=$(ini_value "$ini" player)"
after_ok=$(rows)
kill -TERM "$pid"
ended_with 0 "checkpoint in the entry"
[ "$(rows)" = "$after_ok" ] || fail "checkpoint in the entry: the close entered the score again"
# One new row on top of the stock table, whose ten rows are all alike.
stock_row=$(sed -n 10p <<<"$after_ok")
[ "$(sed -n 1p <<<"$after_ok")" != "$stock_row" ] && [ "$(grep -cxF "$stock_row" <<<"$after_ok")" = 9 ] ||
  fail "checkpoint in the entry: the table does not hold the score once: $(tr '\n' ' ' <<<"$after_ok")"
echo "checkpoint in the entry: the entry stayed open, its OK entered the score once"

# A shutdown with the name entry open and half a name typed: the score goes in under it with
# the close's writes, and the game ends with status 0.
stock_ini "$ini"
start_game "shutdown"
wait_for 10 said registered 2 || fail "shutdown: the game did not register with the session manager"
solve "shutdown"
type_name "shutdown" Mo
save_yourself shutdown "shutdown" 3
wait_for 5 said "sent die" 1 || fail "shutdown: the manager sent no die"
ended_with 0 "shutdown"
[ "$(ini_value "$ini" player)" = Mo ] || fail "shutdown: the name typed so far was not kept: player=$(ini_value "$ini" player)"
[ "$(ini_value "$ini" player0)" != "$stock_row" ] && [ "$(rows | grep -cxF "$stock_row")" = 9 ] ||
  fail "shutdown: the table does not hold the score once: $(rows | tr '\n' ' ')"
[ "$(ini_value "$ini" left)" = 100 ] && [ -n "$(ini_value "$ini" l100)" ] || fail "shutdown: the close's writes are missing"
echo "shutdown: the score went in under the name typed so far with the close's writes, status 0"
