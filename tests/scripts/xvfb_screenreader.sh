#!/usr/bin/env bash
# Plays the real program as a screen reader does: a private session bus and the desktop's
# accessibility bus, the game under Xvfb with Qt's AT-SPI bridge always on, and a small level
# of two objects read and played away through AT-SPI alone (atspi_play.py), a revert pass on
# the way, with what each move and cursor step announces; then the solved notice read as an
# alert, the high-score table, and the close question answered "Ja".
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_screenreader 200 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
# shellcheck source=tests/scripts/a11ybuses.bash
source "$(dirname "$0")/a11ybuses.bash"
python=/usr/bin/python3
for tool in dbus-daemon dbus-send "$launcher" "$python"; do
  command -v "$tool" >/dev/null || { echo "xvfb_screenreader: $tool is missing (scripts/install-deps)" >&2; exit 77; }
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "xvfb_screenreader: no AT-SPI for Python (python3-pyatspi)" >&2; exit 77; }

buses_cleanup() {
  end_tree $a11y $bus
  xsession_cleanup
}
trap buses_cleanup EXIT

start_window_manager || fail "openbox did not start"

start_buses

# Two objects far apart, at column 1 row 1 and column 8 row 8; no clock running.
mkdir -p "$work/config"
cat >"$work/config/kestrum.ini" <<'INI'
[Morbix V2.0]
left=100
top=50
level=1
sound=0
time=0
l1=8000000000000001
INI

# In German, the texts the reader is checked against.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANGUAGE=de XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
pid=$!
wait_for 20 titled_main || fail "no main window titled \"$title\" after the splash"
read -r main _ <<<"$(window_of_size "$main_width" "$main_height")"

"$python" "$src/tests/scripts/atspi_play.py" "$pid" play "$main" || fail "playing through AT-SPI failed"

# The close: asked for by the window manager, answered through AT-SPI.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key alt+F4
"$python" "$src/tests/scripts/atspi_play.py" "$pid" quit || fail "answering the close question through AT-SPI failed"
wait_for 15 exited || fail "the program still runs after \"Ja\" pressed through AT-SPI"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "xvfb_screenreader: a level played and the program closed through AT-SPI alone"
