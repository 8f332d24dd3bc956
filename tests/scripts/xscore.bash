# Sourced by the X server checks that earn a score and end the game with the solved notice or
# the name entry open, after xcheck.bash: the settings file's keys, a level that one move
# solves, the game's start and end, the move and the name typed without its OK.

ini_value() { awk -v key="$2" '/^\[/ { inside = ($0 == "[Morbix V2.0]") } inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"; }

# Level 1 holds one object, untimed: one move solves it, and its score makes the table.
stock_ini() {
  mkdir -p "$(dirname "$1")"
  printf '[Morbix V2.0]\nleft=100\ntop=50\nlevel=1\nsound=0\ntime=0\nl1=8000000000000000\n' >"$1"
}
# The stock table's first row, as the game writes "0,Mr. Tazmo".
stock_row=""

start_game() {
  "$game" >"$work/game-$1.log" 2>&1 &
  pid=$!
  wait_for 20 titled_main || fail "$1: no main window titled \"Morbix V2.0\""
  read -r main _ _ ox oy _ <<<"$(window_of_size 480 433)"
}

ended_with() {
  local status=0
  wait_for 15 exited || fail "$2: still running 15 s after the ending"
  wait "$pid" || status=$?
  pid=""
  [ "$status" = "$1" ] || fail "$2: the program ended with status $status, expected $1"
}

# The one object's complement on it: the board is solved and its notice comes up.
solve() {
  shoot "board-$1"
  local cells kind
  read -r -a cells <<<"$(px board "$work/board-$1.ppm" "$ox" "$oy" "$pictures")"
  kind=${cells[0]}
  [ "$kind" -ge 1 ] && [ "$kind" -le 6 ] || fail "$1: cell (1, 1) holds no plain object: ${cells[*]}"
  xdotool mousemove --window "$main" "$icon_x" "$(icon_y $((kind % 2 == 1 ? kind + 1 : kind - 1)))" click 1
  sleep 0.3
  xdotool mousemove --window "$main" "$(cell_x 1)" "$(cell_y 1)" click 1
  wait_for 10 has_window 261 103 || fail "$1: no solved notice after the move"
}

# OK on the solved notice: the name entry, where the player types a name and no OK.
type_name() {
  local notice
  read -r notice _ <<<"$(window_of_size 261 103)"
  xdotool windowactivate --sync "$notice" 2>/dev/null || true
  xdotool key Return
  wait_for 10 has_window 362 334 || fail "$1: no name entry after the solved notice"
  sleep 0.3
  xdotool type "$2"
}
