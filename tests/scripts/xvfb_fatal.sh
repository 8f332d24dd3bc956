#!/usr/bin/env bash
# A start whose stock level file morbix.dat is missing, on a real X server: the error box
# shows and stays until it is confirmed, the message is also on stderr, nothing is written,
# and the program ends with exit code 1. Once on a bare X server in German, once under a
# window manager in English.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_fatal 180 800x600 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
# The message in each language the runs below speak.
declare -A message=(
  [de]="Datei MORBIX.DAT konnte nicht gefunden werden. Programm wird abgebrochen."
  [en]="The file MORBIX.DAT could not be found. The program ends."
)

# The program alone in its folder: everything else it would look up beside itself is missing.
mkdir -p "$work/game"
cp "$build/game/morbix" "$work/game/"

box_of_game() { windows | awk '$6 == "Morbix" { print $1 }' | head -n 1; }
has_box() { [ -n "$(box_of_game)" ]; }

check_start() {
  local how=$1 language=$2 box status=0
  LANGUAGE=$language XDG_CONFIG_HOME="$work/config" "$work/game/morbix" >"$work/out-$how" 2>"$work/err-$how" &
  pid=$!
  wait_for 15 has_box || fail "$how: no error box appeared"
  box=$(box_of_game)
  grep -qxF "morbix: ${message[$language]}" "$work/err-$how" ||
    fail "$how: stderr does not carry the message: $(cat "$work/err-$how")"
  # It stays until the player has read it.
  sleep 1
  exited && fail "$how: the program ended before the box was confirmed"
  [ "$(box_of_game)" = "$box" ] || fail "$how: the error box went away by itself"
  import -window root "$work/box-$how.png"
  # OK is the box's default button.
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  wait_for 10 exited || fail "$how: the program still runs after OK"
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 1 ] || fail "$how: the program ended with status $status, not 1"
  [ -e "$work/config/kestrum.ini" ] && fail "$how: the settings file was written"
  return 0
}

check_start bare de
start_window_manager || fail "openbox did not come up"
check_start openbox en
echo "xvfb_fatal: without morbix.dat the box stays until OK, the message is on stderr, exit code 1"
