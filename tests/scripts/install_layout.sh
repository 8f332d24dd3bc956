#!/usr/bin/env bash
# Installs the build into a temporary folder, checks the installed layout and the desktop
# files, then starts the installed program through its command link and checks that it
# took its level data and sounds from its own folder.
# Arguments: build folder, source folder. Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in desktop-file-validate appstreamcli strace identify convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "install_layout: SKIPPED, $tool is not installed (scripts/install-deps installs it)" >&2
    exit 77
  fi
done

fail() {
  echo "install_layout: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
game=""
# The install rewrites the build's install_manifest.txt, which a real install may need for
# its uninstall: keep it.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$tmp/manifest.saved"
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  if [ -f "$tmp/manifest.saved" ]; then
    cp -p "$tmp/manifest.saved" "$manifest"
  else
    rm -f "$manifest"
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

dest="$tmp/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

# The program and everything it looks up beside itself.
libdir="$dest/usr/lib/morbix"
[ -x "$libdir/morbix" ] || fail "no program in usr/lib/morbix"
# The sound cues are those the build put beside the game.
cues=$(cd "$build/game" && ls w*.wav)
[ -n "$cues" ] || fail "no sound cues in the build"
for f in morbix.dat $cues MORBIX.HLP TOLLWERK.HLP; do
  [ -s "$libdir/$f" ] || fail "usr/lib/morbix/$f is missing or empty"
done

# The command is a relative link, so that it also resolves inside a staging folder.
link="$dest/usr/bin/morbix"
[ -L "$link" ] || fail "usr/bin/morbix is not a symlink"
case $(readlink "$link") in /*) fail "usr/bin/morbix points to an absolute path" ;; esac
[ "$(readlink -f "$link")" = "$(readlink -f "$libdir/morbix")" ] ||
  fail "usr/bin/morbix resolves to $(readlink -f "$link"), not the program"

desktop="$dest/usr/share/applications/de.varnock.Morbix.desktop"
metainfo="$dest/usr/share/metainfo/de.varnock.Morbix.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
# The entry must start the installed command and name the installed icon.
grep -qx 'Exec=morbix' "$desktop" || fail "the desktop entry does not run morbix"
icon=$(sed -n 's/^Icon=//p' "$desktop")
grep -q '<launchable type="desktop-id">de.varnock.Morbix.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the installed desktop entry"

for size in 32 48 64 128 256; do
  png="$dest/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon named $icon"
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
    fail "icon $png is $(identify -format '%m %wx%h' "$png"), not a ${size}x${size} PNG"
  # The picture's background is cut away: the corner shows the desktop.
  [ "$(convert "$png" -format '%[fx:p{0,0}.a]' info:)" = "0" ] ||
    fail "the ${size}x${size} icon has no transparent background"
done
# A new version needs its release in the metainfo and its entry in the package changelog.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
[ "$release" = "$version" ] || fail "the newest release in the metainfo is $release, not $version"
entry=$(head -n 1 "$2/dist/changelog" | sed -n 's/^morbix (\([^)-]*\)-[0-9]*).*/\1/p')
[ "$entry" = "$version" ] || fail "the newest entry in dist/changelog is for '$entry', not $version"
echo "install_layout: layout, desktop entry, metainfo and icons are right"

# Start the installed game, offscreen, with a fresh configuration folder, and watch which
# files it takes (one trace file per thread, so that no call is split). Without a sound
# server the sound service only looks the cues up.
config="$tmp/config"
trace="$tmp/trace"
mkdir -p "$config" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
(cd "$tmp" && exec env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" HOME="$tmp/home" \
  XDG_RUNTIME_DIR="$tmp/runtime" strace -ff -e trace=%file -o "$trace" "$link" \
  >"$tmp/game.log" 2>&1) &
tracer=$!

# The game's pid: the one whose trace starts with running the command link.
gamePid() {
  local file
  file=$(grep -lF "execve(\"$link\"" "$trace".* 2>/dev/null | head -n 1)
  [ -n "$file" ] && echo "${file##*.}"
}

# A successful look-up of path: opened or found by stat, whichever the program does.
found() { cat "$trace".* 2>/dev/null | grep -E "\"$1\".*\) = [0-9]+$" >/dev/null; }

cuesFound() {
  local n
  for n in 1 2 3 4 5 6 7; do
    found "$libdir/w$n.wav" || return 1
  done
}

for _ in $(seq 1 300); do
  [ -n "$game" ] || game=$(gamePid || true)
  if ! kill -0 "$tracer" 2>/dev/null; then
    cat "$tmp/game.log" >&2
    fail "the installed program ended by itself"
  fi
  cuesFound && break
  sleep 0.1
done
[ -n "$game" ] || fail "the trace shows no start of usr/bin/morbix"

cat "$trace".* | grep -E "openat\(AT_FDCWD, \"$libdir/morbix.dat\", O_RDONLY.*\) = [0-9]+$" >/dev/null ||
  fail "the program did not open usr/lib/morbix/morbix.dat"
for n in 1 2 3 4 5 6 7; do
  found "$libdir/w$n.wav" || fail "the program did not find usr/lib/morbix/w$n.wav"
done
# It got past its start and stays in its message loop until told to stop.
sleep 1
kill -0 "$game" 2>/dev/null || { cat "$tmp/game.log" >&2; fail "the program ended after its start"; }
echo "install_layout: the installed program took morbix.dat and the seven sounds from usr/lib/morbix"

kill -TERM "$game"
for _ in $(seq 1 100); do
  kill -0 "$tracer" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$tracer" 2>/dev/null && fail "the program did not end within 10 s of SIGTERM"
wait "$tracer" || true
grep -E '^\+\+\+ (killed by SIGTERM|exited with)' "$trace.$game" >/dev/null ||
  fail "the trace shows no end of the program"
game=""
# No close question was answered, so nothing may have been written.
if [ -e "$config/kestrum.ini" ]; then
  fail "the settings file was written though the game was not closed"
fi
echo "install_layout: the program ended on SIGTERM and wrote no settings"
