# A private session bus and, on it, the desktop's accessibility bus, as a screen reader finds
# them: sourced, after xcheck.bash, by the screen-reader checks. Every process they start is
# ended by its id, children first (end_tree).
launcher=/usr/libexec/at-spi-bus-launcher
bus=""
a11y=""

# The children of a process, from /proc (a bare Debian has no ps): the fields after the
# command's closing parenthesis are the state, then the parent's id.
children_of() {
  local stat fields ppid
  for stat in /proc/[0-9]*/stat; do
    fields=$(cat "$stat" 2>/dev/null) || continue
    fields=${fields##*) }
    read -r _ ppid _ <<<"$fields"
    [ "$ppid" = "$1" ] && basename "$(dirname "$stat")"
  done
  return 0
}
descendants() {
  local child
  for child in $(children_of "$1"); do
    descendants "$child"
    echo "$child"
  done
}
# Ends each process given and everything it started, children first.
end_tree() {
  local p q
  for p in "$@"; do
    for q in $(descendants "$p") "$p"; do
      kill "$q" 2>/dev/null || true
    done
  done
}

# The session bus, its address exported, and the accessibility bus launched on it.
start_buses() {
  export GSETTINGS_BACKEND=memory
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" 2>"$work/bus.log" &
  bus=$!
  wait_for 10 test -s "$work/bus-address" || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  "$launcher" --launch-immediately >"$work/a11y.log" 2>&1 &
  a11y=$!
  wait_for 10 a11y_up || fail "the accessibility bus launcher did not come up"
}
a11y_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
