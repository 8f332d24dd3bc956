#!/usr/bin/env bash
# Starts the real program under Wayland, in weston's headless compositor, which never focuses
# a new window: play must begin all the same (the title set, the clock started), on the first
# exposure of the main window. Qt's Wayland client tells its requests with WAYLAND_DEBUG.
# Arguments: build folder, source folder.
set -euo pipefail
build=$(cd "$1" && pwd)
game="$build/game/morbix"
# shellcheck source=/dev/null
source "$build/generated/version.sh"

command -v weston >/dev/null || { echo "wayland_start: weston is not installed" >&2; exit 77; }
plugin=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -n 1)
[ -n "$plugin" ] || { echo "wayland_start: Qt's Wayland platform plugin (qt6-wayland) is not installed" >&2; exit 77; }
[ -x "$game" ] || { echo "wayland_start: $game is not built" >&2; exit 1; }

work=$(mktemp -d)
compositor=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "wayland_start: $*" >&2
  tail -n 20 "$work/weston.log" >&2 || true
  exit 1
}
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# A compositor of our own: its socket in a runtime folder of our own, so that nothing of a
# desktop around us counts.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
unset DISPLAY
weston --backend=headless-backend.so --socket=morbix-test --width=1024 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
compositor=$!
wait_for 10 test -S "$work/run/morbix-test" || fail "weston's headless compositor did not come up"

mkdir -p "$work/config"
DBUS_SESSION_BUS_ADDRESS=disabled: WAYLAND_DISPLAY=morbix-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
pid=$!

titled() { grep -qF "set_title(\"$title\")" "$work/game.log"; }
wait_for 20 titled || {
  grep -q 'xdg_toplevel' "$work/game.log" || fail "the program opened no window under Wayland"
  grep -q 'activated' "$work/game.log" && echo "wayland_start: (the compositor did activate a window)" >&2
  fail "no title \"$title\" within 20 s of the start: play did not begin without an activation"
}
echo "wayland_start: the main window got its title without being activated"

# SIGTERM closes as the window's close does, with status 0.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the program ended with status $status after SIGTERM"
echo "wayland_start: passed"
