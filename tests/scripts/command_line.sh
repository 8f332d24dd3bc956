#!/usr/bin/env bash
# The command line, with no display at all: --help and --version answer and exit 0, also
# beside Qt's own options, a wrong option or argument is refused with exit code 2, and a start
# without a display (none set, or one that does not answer) says so on stderr and exits 1.
# Arguments: build folder, source folder.
set -euo pipefail
build=$(cd "$1" && pwd)
game="$build/game/morbix"
[ -x "$game" ] || { echo "command_line: $game is not built" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "command_line: no project version in $build/CMakeCache.txt" >&2; exit 1; }

tmp=$(mktemp -d)
game_pid=""
trap '[ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "command_line: $*" >&2
  failed=1
}

# Runs the game with the given environment settings and arguments, with no display and a
# configuration folder of its own; leaves status, out and err.
run() {
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/config" \
    XDG_RUNTIME_DIR="$tmp" "${envs[@]}" "$game" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}

for help in --help -h; do
  run -- "$help"
  [ "$status" = 0 ] || fail "$help exits $status"
  [ -z "$err" ] || fail "$help writes on stderr: $err"
  grep -q "^Usage: $game \[options\]" <<<"$out" || fail "$help gives no usage line: $out"
  for option in "-h, --help" "-v, --version"; do
    grep -qF -- "$option" <<<"$out" || fail "$help does not list $option"
  done
done

# Every option the help lists has its entry in the manual page.
run -- --help
while read -r short long; do
  grep -qxF ".BR \\$short \", \" \\-\\${long#-}" "$2/dist/morbix.6" ||
    fail "the manual page has no entry for $short, $long"
done < <(grep -oE '^  -[a-z], --[a-z-]+' <<<"$out" | tr -d ,)

for v in --version -v; do
  run -- "$v"
  [ "$status" = 0 ] || fail "$v exits $status"
  [ "$out" = "morbix $version" ] || fail "$v prints '$out', not 'morbix $version'"
  [ -z "$err" ] || fail "$v writes on stderr: $err"
done

# Qt's own options are Qt's, with one dash or two, wherever they stand before "--": the
# answers come as without them, and still with no display.
while IFS='|' read -r args; do
  read -r -a words <<<"$args"
  run -- "${words[@]}"
  [ "$status" = 0 ] || fail "'$args' exits $status: $err"
  case " $args " in
    *" --help "*) grep -q "^Usage: $game \[options\]" <<<"$out" || fail "'$args' gives no usage line: $out" ;;
    *) [ "$out" = "morbix $version" ] || fail "'$args' prints '$out', not 'morbix $version'" ;;
  esac
done <<'CASES'
-platform offscreen --version
--platform offscreen -v
--version -platform xcb -display :0
-style fusion -stylesheet none.qss --help
-style=fusion -reverse -qwindowtitle Morbix --version
-platformtheme gtk3 -qwindowgeometry 640x480+0+0 -session 1_2 --version
CASES

# What is refused, and what the message must name.
while IFS='|' read -r args said; do
  read -r -a words <<<"$args"
  run -- "${words[@]}"
  [ "$status" = 2 ] || fail "'$args' exits $status, not 2"
  [ -z "$out" ] || fail "'$args' writes on stdout: $out"
  grep -qF "morbix: $said" <<<"$err" || fail "'$args' does not say \"$said\": $err"
  grep -qF -- "--help" <<<"$err" || fail "'$args' does not point to --help: $err"
done <<'CASES'
--bogus|Unknown option 'bogus'.
-x|Unknown option 'x'.
--help=yes|Unexpected value after '--help'.
level7|Unexpected argument 'level7'.
--version extra|Unexpected argument 'extra'.
-- --help|Unexpected argument '--help'.
-platform offscreen --bogus|Unknown option 'bogus'.
-platform offscreen level7|Unexpected argument 'level7'.
-- -platform offscreen|Unexpected argument '-platform'.
CASES

# A start with Qt's -platform goes to that window system: offscreen, the game starts with no
# display at all and plays until it is told to end; one that cannot start is named.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" \
  "$game" -platform offscreen >"$tmp/out" 2>"$tmp/err" &
game_pid=$!
# Up once it catches SIGTERM (bit 15 of SigCgt), which it does from its first window on.
caught() {
  local mask
  mask=$(sed -n 's/^SigCgt:\s*//p' "/proc/$game_pid/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
for _ in $(seq 1 300); do
  caught && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if caught; then
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  [ "$status" = 0 ] || fail "the game started with -platform offscreen ends on SIGTERM with $status: $(cat "$tmp/err")"
else
  status=0
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" || status=$?
  fail "the game started with -platform offscreen did not come up ($status): $(cat "$tmp/err")"
fi
game_pid=""
rm -rf "$tmp/config"
run -- -platform wayland
[ "$status" = 1 ] || fail "a start with '-platform wayland' and no compositor exits $status, not 1"
grep -qF 'morbix: the window system "wayland" (-platform) could not be started' <<<"$err" ||
  fail "a start with '-platform wayland' does not name it: $err"

# No window system to reach: a message of ours and exit code 1, not an abort. A display
# number with no server behind it stands for a display that does not answer.
free=400
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
while IFS='|' read -r setting said; do
  run $setting -- 
  [ "$status" = 1 ] || fail "a start with '${setting:-nothing set}' exits $status, not 1"
  grep -qF "morbix: $said" <<<"$err" || fail "a start with '${setting:-nothing set}' does not say \"$said\": $err"
done <<CASES
|no display to show the game on (DISPLAY is not set)
DISPLAY=:$free|cannot open the display :$free
QT_QPA_PLATFORM=wayland|the window system "wayland" (QT_QPA_PLATFORM) could not be started
CASES
[ -e "$tmp/config/kestrum.ini" ] && fail "a start that could not open a window wrote the settings file"

[ "$failed" = 0 ] || exit 1
echo "command_line: --help, --version, refused arguments and starts without a display are right"
