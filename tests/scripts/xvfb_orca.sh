#!/usr/bin/env bash
# Plays the real program with Orca, Debian's screen reader, as a blind player does, and checks
# what Orca said: its own debug log, one "SPEECH OUTPUT" line for each thing spoken. Orca runs
# with its default settings on a private session bus and accessibility bus, its speech going
# to speech-dispatcher's dummy output. Two runs of the game: a timed one, whose clock must be
# heard in clock points as it runs down; and an untimed one, played by keys alone, reading
# the board row by row, with the chosen kinds, each move's result, a hint, the clock key, a
# wrong move, the solved notice, the name entered in the high-score table with a character
# refused, the table read again, then the options, the about box and the rules help, and the
# close question. Every point that Orca does not say is reported; the check fails if any is
# missing.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_orca 240 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
# shellcheck source=tests/scripts/a11ybuses.bash
source "$(dirname "$0")/a11ybuses.bash"
for tool in dbus-daemon dbus-send "$launcher" pulseaudio pactl orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "xvfb_orca: $tool is missing (scripts/install-deps --test)" >&2; exit 77; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] ||
  { echo "xvfb_orca: speech-dispatcher's dummy output is missing" >&2; exit 77; }
# Orca runs once for each user: it refuses to start beside another one, and replacing that
# one would end the user's own screen reader.
if pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
  echo "xvfb_orca: another Orca runs for this user" >&2
  exit 77
fi

speechd=""
orca=""
pulse=""
copier=""
# Every process of the session, the ones they started included, ended by its id.
session_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  end_tree $orca $copier $speechd $pulse $a11y $bus
  xsession_cleanup
}
trap session_cleanup EXIT

start_window_manager || fail "openbox did not start"

start_buses

# Speech: speech-dispatcher on a socket of its own, speaking through its dummy output, whose
# sound goes to a private PulseAudio server's null sink.
mkdir -p "$work/speechd/modules" "$work/orca-prefs" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export PULSE_SERVER="unix:$work/runtime/native"
pulseaudio --system=false --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=speech" \
  -L "module-native-protocol-unix socket=$work/runtime/native auth-anonymous=1" >"$work/pulseaudio.log" 2>&1 &
pulse=$!
wait_for 10 pactl info >/dev/null 2>&1 || fail "the PulseAudio server did not start"
cat >"$work/speechd/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --communication-method unix_socket \
  --socket-path "$work/speechd.sock" --log-dir "$work" >"$work/speechd.out" 2>&1 &
speechd=$!
# Ended by the cleanup; its dummy output may crash as it goes, which is no news.
disown "$speechd"
wait_for 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not come up"
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"

# Orca with its defaults, in English, its preferences in a folder of their own. It writes its
# debug log through a terminal, which Python writes to line by line (to a file it would write
# in blocks, and the last lines said would wait for the next ones); the terminal's other end
# copies it to the log as it comes.
log="$work/orca.log"
python3 - "$work/orca-tty" "$log" <<'PY' &
import os, pty, sys, tty
master, slave = pty.openpty()
tty.setraw(slave)
with open(sys.argv[1] + ".new", "w") as name:
    name.write(os.ttyname(slave))
os.rename(sys.argv[1] + ".new", sys.argv[1])
with open(sys.argv[2], "ab", buffering=0) as out:
    while data := os.read(master, 65536):
        out.write(data)
PY
copier=$!
wait_for 10 test -s "$work/orca-tty" || fail "no terminal for Orca's log"
LANG=C.UTF-8 LANGUAGE=en orca --user-prefs "$work/orca-prefs" --debug-file "$(cat "$work/orca-tty")" >"$work/orca.out" 2>&1 &
orca=$!
# Ended by the cleanup; Orca ends itself hard when its shutdown takes long, which is no news.
disown "$orca"

# What Orca said from line $1 of its log on, one utterance a line.
said_since() {
  tail -n "+$(($1 + 1))" "$log" | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p"
}
lines() { wc -l <"$log"; }
wait_for 20 bash -c "grep -qs \"SPEECH OUTPUT: 'Screen reader on.'\" '$log'" || fail "Orca did not start speaking"

# Waits until Orca has been quiet for most of a second (at most fifteen): once it has heard
# a key, what the key changed follows within that.
settle() {
  local before now quiet=0 end=$((SECONDS + 15))
  before=$(stat -c %s "$log")
  while [ "$SECONDS" -lt "$end" ] && [ "$quiet" -lt 2 ]; do
    sleep 0.4
    now=$(stat -c %s "$log")
    if [ "$now" = "$before" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    before=$now
  done
}
# A click at (x, y) of the main window's client area; the window keeps the keyboard.
click() {
  mark=$(lines)
  xdotool mousemove --sync $((mainx + $1)) $((mainy + $2)) click 1
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  settle
  said=$(said_since "$mark")
}
# Keys to the focused window, then Orca's answer: what it said since is in $said. Orca has
# heard the keys when it logs the release of the last one.
mark=0
said=""
key_heard() { tail -n "+$((mark + 1))" "$log" | grep -F "vvvvv PROCESS ATSPI_KEY_RELEASED_EVENT: '$1'" >/dev/null; }
keys() {
  local last=${!#}
  last=${last##*+}
  mark=$(lines)
  xdotool key --delay 150 "$@"
  wait_for 15 key_heard "$last" || echo "xvfb_orca: Orca did not hear the key $last" >&2
  settle
  said=$(said_since "$mark")
}
# A point of the list that Orca does not say is written down; the check goes on.
missing=()
expect() {
  local why=$1 pattern=$2
  if grep -qE -- "$pattern" <<<"$said"; then
    echo "heard: $why"
  else
    missing+=("$why")
    echo "NOT HEARD: $why; Orca said:" >&2
    sed 's/^/    /' <<<"$said" >&2
  fi
}
refuse() {
  local why=$1 pattern=$2
  if grep -qE -- "$pattern" <<<"$said"; then
    missing+=("$why")
    echo "WRONGLY HEARD: $why; Orca said:" >&2
    sed 's/^/    /' <<<"$said" >&2
  else
    echo "not heard, right: $why"
  fi
}
# The same for what Orca said other than a cell's name, as a row or the cursor reads it.
expect_beside_cells() {
  said=$(grep -v '^Spalte [1-8], Reihe [1-8]:' <<<"$said" || true)
  expect "$@"
}
# Counts the lines of $said that match.
times_said() { grep -cE -- "$1" <<<"$said" || true; }
# Heard exactly once.
expect_once() {
  local n
  n=$(times_said "$2")
  if [ "$n" = 1 ]; then echo "heard once: $1"; else
    missing+=("$1, once (heard $n times)")
    echo "NOT HEARD ONCE: $1 ($n times); Orca said:" >&2
    sed 's/^/    /' <<<"$said" >&2
  fi
}

kinds=("rotes Band" "blaues Band" "grünes Dreieck" "magentafarbenes Dreieck" "gelber Rahmen" "türkiser Rahmen")
kind_number() {
  local i
  for i in 0 1 2 3 4 5; do [ "${kinds[$i]}" = "$1" ] && { echo $((i + 1)); return 0; }; done
  return 1
}
complement() { echo $(($1 % 2 ? $1 + 1 : $1 - 1)); }

# Fourteen pieces, none touching another: the clock starts at 28, two points for each.
mkdir -p "$work/config"
settings() {
  cat >"$work/config/kestrum.ini" <<INI
[Morbix V2.0]
left=100
top=50
level=1
sound=0
time=$1
l1=AA00AA00A200A800
INI
  # The name offered for the next result, in the file's code page: "Zoë".
  printf 'player=Zo\xeb\n' >>"$work/config/kestrum.ini"
}
start_game() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANGUAGE=de XDG_CONFIG_HOME="$work/config" "$game" >>"$work/game.log" 2>&1 &
  pid=$!
  wait_for 20 titled_main || fail "no main window titled \"Morbix V2.0\" after the splash"
  read -r main _ _ mainx mainy _ <<<"$(window_of_size 480 433)"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  settle
}
quit_game() {
  keys ctrl+q
  expect_once "the close question with its text" "Willst Du das Spiel wirklich beenden"
  # "Ja" by a click: Qt's bridge holds a copy of each key event until the reader has answered
  # for it, and a program that ends on a key leaves that copy behind, which the sanitizers'
  # run reports as a leak of the program's.
  local question
  read -r question _ <<<"$(window_of_size 261 103)"
  [ -n "$question" ] || fail "no close question on the screen"
  xdotool mousemove --window "$question" 78 81 click 1
  wait_for 15 exited || fail "the program still runs after \"Ja\""
  wait "$pid" || fail "the program ended with a fault"
  pid=""
}

# ---- The timed run: the clock runs down by itself ----
settings 1
start_game
keys Right
mark=$(lines)
sleep 12
said=$(said_since "$mark")
if [ "$(times_said 'Punkte')" -ge 2 ]; then echo "heard: the running clock in clock points"; else
  missing+=("the running clock heard in clock points at each tenth of its range")
  echo "NOT HEARD: the running clock in clock points; Orca said:" >&2
  sed 's/^/    /' <<<"$said" >&2
fi
refuse "the clock in percent" "percent"
quit_game

# ---- The untimed run, played by keys ----
settings 0
start_game
# The board, learnt row by row: the first key shows the cursor and Orca reads its row, each
# Down the next row.
declare -A board
keys Right
board_said=$said
for _ in 2 3 4 5 6 7 8; do
  keys Down
  board_said+=$'\n'$said
done
while IFS= read -r cell; do
  if [[ $cell =~ ^Spalte\ ([1-8]),\ Reihe\ ([1-8]):\ (.*)\.$ ]] && kind=$(kind_number "${BASH_REMATCH[3]}"); then
    board[${BASH_REMATCH[1]},${BASH_REMATCH[2]}]=$kind
  fi
done <<<"$board_said"
[ "${#board[@]}" = 14 ] || fail "the board read by Orca row by row holds ${#board[@]} pieces, not 14: $board_said"
echo "board: fourteen pieces read row by row"
cursor_c=1
cursor_r=8
go_to() {
  local c=$1 r=$2 steps=()
  while [ "$cursor_c" -lt "$c" ]; do steps+=(Right); cursor_c=$((cursor_c + 1)); done
  while [ "$cursor_c" -gt "$c" ]; do steps+=(Left); cursor_c=$((cursor_c - 1)); done
  while [ "$cursor_r" -lt "$r" ]; do steps+=(Down); cursor_r=$((cursor_r + 1)); done
  while [ "$cursor_r" -gt "$r" ]; do steps+=(Up); cursor_r=$((cursor_r - 1)); done
  [ ${#steps[@]} = 0 ] || keys "${steps[@]}"
}

# Point 1: the kind's name when chosen, by key.
go_to 1 1
first=$(complement "${board[1,1]}")
keys "$first"
expect_beside_cells "the kind chosen by key, by its name" "${kinds[$((first - 1))]}"

# Point 2: the move's result after Space: the cell's new content.
keys space
expect "the move's result after Space" "Spalte 1, Reihe 1: leer"
unset "board[1,1]"

# Point 3: the hint's kind and cell (free in untimed mode). It shows once the solver has
# thought, within a second.
keys h
sleep 2
said=$(said_since "$mark")
expect "the hint's kind and cell" "Tipp: .* auf Spalte [1-8], Reihe [1-8]"

# Point 6: the clock in clock points on its own key.
keys t
expect "the clock in clock points on the key T" "^Uhr: 28 von 28 Punkten"

# Point 2: a wrong move, the object's own kind on it: its notice once, with the clock's loss,
# and not under the window's title; then the clock 25 points down.
go_to 3 1
keys "${board[3,1]}"
keys space
expect_once "the wrong move's notice with the clock's loss" "Falscher Zug ?! *25 Strafsekunden"
refuse "a notice under the window's title" "^alert Morbix V2.0"
keys Return
keys t
expect "the clock after the wrong move, on the key T" "^Uhr: 3 von 28 Punkten"

# Point 1 again: a kind chosen by a click on its icon, the object's complement.
second=$(complement "${board[3,1]}")
click "$icon_x" "$(icon_y "$second")"
expect_beside_cells "the kind chosen by a click, by its name" "${kinds[$((second - 1))]}"

# The rest dissolved, each with its complement, by keys, each move's result heard but the
# last one's, which the solved notice tells. The click hid the cursor: the first key shows it
# again where it stood.
keys Right
unheard=()
cells=$(printf '%s\n' "${!board[@]}" | sort -t, -k2n -k1n)
last=$(tail -n 1 <<<"$cells")
for cell in $cells; do
  c=${cell%,*}
  r=${cell#*,}
  go_to "$c" "$r"
  keys "$(complement "${board[$cell]}")"
  if [ "$cell" = "$last" ]; then
    # The solved notice opens as the key goes down: its release goes to the notice.
    mark=$(lines)
    xdotool key space
    settle
  else
    keys space
    grep -q "Spalte $c, Reihe $r: leer" <<<"$said" || unheard+=("$c,$r")
  fi
done
if [ ${#unheard[@]} = 0 ]; then echo "heard: each move's result"; else
  missing+=("the results of the moves at ${unheard[*]}")
  echo "NOT HEARD: the results of the moves at ${unheard[*]}" >&2
fi

# Point 6: the solved notice once, with its text, not under the window's title.
sleep 1
said=$(said_since "$mark")
expect_once "the solved notice with its text" "Hurra, geschafft"
refuse "a notice under the window's title" "^alert Morbix V2.0"

# Point 4: the name field with its label, the rank and the score (ten times 3, plus 28).
keys Return
expect "the name field with its label, rank and score" "Platz 1.*58|58.*Platz 1"
expect "the name offered, \"Zoë\", read right" "Zoë"
mark=$(lines)
xdotool type --delay 200 "Ann"
settle
# Orca echoes every key as it is pressed; a character the table cannot hold is told as
# refused right after, with the field as it stands.
mark=$(lines)
xdotool type --delay 200 "Ł"
settle
said=$(said_since "$mark")
expect "a refused character told as refused" "kann in der Bestenliste nicht stehen\. Name für Platz 1"
expect "the field as it stands after the refusal" "^Ann\.?$"

# Enter in the name field closes the table without a word of its check box: no focus goes
# to it on the way out (Orca may drop a focus that comes as the window goes, so what it got
# is read from its log, beside what it said).
keys Return
refuse "the check box on the way out" "Bestenliste löschen"
if tail -n "+$((mark + 1))" "$log" | grep -F "focused for [check box | Bestenliste löschen]" >/dev/null; then
  missing+=("no focus on \"Bestenliste löschen\" on the way out")
  echo "WRONGLY SENT: a focus on \"Bestenliste löschen\" on the way out" >&2
else
  echo "not sent, right: a focus on \"Bestenliste löschen\" on the way out"
fi

# The rows of the table, opened again, by Tab from its check box past OK, then by the arrows:
# the first row read whole, then the next.
keys ctrl+h
keys Tab Tab
expect "the table's rows reachable by Tab" "^1\.+$"
expect "the table's row read whole" "^Ann\.?$"
expect "the table's row with its score" "^58\.?$"
keys Down
expect "the table's second row by the arrows" "^2\.+$"
keys Escape

# Point 5: the options, what they are for, each level with its number and size.
keys ctrl+o
expect "the options dialog's purpose" "^Einstellungen dialog .*Level"
refuse "the options as \"Morbix V2.0 dialog\" alone" "^Morbix V2.0 dialog\.?$"
keys Right
expect "the level reached by the arrows, with its number and size" "Level 2: [0-9]+ Figuren"
keys Escape

# Point 6: the about box with its figures and address, the help as what it is.
click 432 15
expect "the about box's address" "bitte an: [^ ]+\.[a-z]+"
expect "the about box's figures" "[0-9]+ *Byte freier Speicher|Byte freier Speicher.*[0-9]"
keys Return
keys F1
refuse "the help window as a label" "label"
keys Down Down
expect "the help's text on the arrows" "Ziel des Spiels|Das Spielfeld"
keys Escape
quit_game

if [ ${#missing[@]} -gt 0 ]; then
  keep=1
  printf 'xvfb_orca: Orca did not say: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "xvfb_orca: every point heard from Orca"
