# A private PulseAudio server whose null sink takes the cues' own format, and a recorder of its
# monitor: sourced, after xcheck.bash, by the sound check and the click-to-cue benchmark.
# Everything is private: the daemon's and the clients' configuration, cookie and socket.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export PULSE_SERVER=unix:$work/run/native
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
server="" recorder=""
stop() { if [ -n "$1" ] && kill "$1" 2>/dev/null; then wait "$1" 2>/dev/null || true; fi; }
cleanup() {
  stop "$pid"; stop "$recorder"; stop "$wm"; stop "$server"
  pid="" wm=""
  xsession_cleanup
}
trap cleanup EXIT

# The sink takes the cues' own format, so that the monitor gives back their samples unchanged,
# and does not rewind: a rewind replays what the monitor has already handed out, and the
# recording would lose the start of a cue that a listener hears.
start_server() {
  pulseaudio --system=false --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=cues rate=22050 channels=1 format=s16le norewinds=1" \
    -L "module-native-protocol-unix socket=$work/run/native auth-anonymous=1" >>"$work/pulseaudio.log" 2>&1 &
  server=$!
  wait_for 10 pactl info >/dev/null 2>&1 || fail "the PulseAudio daemon did not start: $(tail -n 3 "$work/pulseaudio.log")"
}

# Records the sink's monitor into $work/<name>.raw until stop_recording.
start_recording() {
  "$probe" record "$work/$1.raw" &
  recorder=$!
  wait_for 10 bash -c '[ -n "$(pactl list short source-outputs)" ]' || fail "the recorder did not connect"
}
stop_recording() {
  kill -TERM "$recorder"
  wait "$recorder" || fail "the recorder failed"
  recorder=""
}
