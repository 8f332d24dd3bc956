#!/usr/bin/env bash
# Installs the build into a temporary folder, checks the installed layout and the desktop
# files, then starts the installed program and checks that it took its level data and
# sounds from the installed data folder, found from its own.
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

# The program, and the files it looks up in their own folder (as the build configured them).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
bindir=$(cached MORBIX_INSTALL_BINDIR)
datadir=$(cached MORBIX_INSTALL_DATADIR)
[ -n "$bindir" ] && [ -n "$datadir" ] || fail "no install folders in $build/CMakeCache.txt"
program="$dest/usr/$bindir/morbix"
data="$dest/usr/$datadir"
[ -x "$program" ] && [ ! -L "$program" ] || fail "no program in usr/$bindir"
# The sound cues are those the build put beside the game.
cues=$(cd "$build/game" && ls w*.wav)
[ -n "$cues" ] || fail "no sound cues in the build"
for f in morbix.dat $cues MORBIX.HLP TOLLWERK.HLP MORBIX_EN.HLP TOLLWERK_EN.HLP; do
  [ -s "$data/$f" ] || fail "usr/$datadir/$f is missing or empty"
  [ "$bindir" = "$datadir" ] || [ ! -e "$dest/usr/$bindir/$f" ] || fail "usr/$bindir holds $f"
done

desktop="$dest/usr/share/applications/de.varnock.Morbix.desktop"
metainfo="$dest/usr/share/metainfo/de.varnock.Morbix.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
# What the stores show comes in English and German: every text of the entry and of the
# metainfo has its German twin, each screenshot has its English and its German image, and
# each image named is shipped in the source at the size the metainfo gives.
for key in Name GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "the desktop entry has no $key"
  [ "$key" = Name ] || grep -q "^$key\[de\]=" "$desktop" || fail "the desktop entry has no $key[de]"
done
python3 - "$metainfo" "$2/dist/screenshots" <<'PY' || fail "the metainfo's texts or screenshots are wrong"
import os, struct, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
bad = []
for parent in [root, root.find("description")] + root.findall("screenshots/screenshot"):
    for tag in ("summary", "p", "caption"):
        english = [e for e in parent.findall(tag) if lang not in e.attrib]
        german = [e for e in parent.findall(tag) if e.get(lang) == "de"]
        if len(english) != len(german):
            bad.append(f"{len(english)} <{tag}> in English, {len(german)} in German")
for dev in root.findall("developer"):
    if not dev.get("id") or not dev.findtext("name"):
        bad.append("a <developer> without its id or name")
# Each screenshot shows the English windows by default and the German ones for German.
for shot in root.findall("screenshots/screenshot"):
    languages = sorted(image.get(lang, "") for image in shot.findall("image"))
    if languages != ["", "de"]:
        bad.append(f"a screenshot with the images {languages}, not one English and one German")
images = root.findall("screenshots/screenshot/image")
if not images or not root.findall("developer"):
    bad.append("no screenshots or no developer")
for image in images:
    path = os.path.join(sys.argv[2], os.path.basename(image.text.strip()))
    if not os.path.isfile(path):
        bad.append(f"{path} is not shipped")
        continue
    with open(path, "rb") as f:
        head = f.read(24)
    size = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or size != (int(image.get("width")), int(image.get("height"))):
        bad.append(f"{path} is not a {image.get('width')}x{image.get('height')} PNG")
for line in bad:
    print("install_layout:", line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
# The entry must start the installed command and name the installed icon.
grep -qx 'Exec=morbix' "$desktop" || fail "the desktop entry does not run morbix"
icon=$(sed -n 's/^Icon=//p' "$desktop")
grep -q '<launchable type="desktop-id">de.varnock.Morbix.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the installed desktop entry"

for size in 16 22 24 32 48 64 128 256; do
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
entry=$(head -n 1 "$2/debian/changelog" | sed -n 's/^morbix (\([^)-]*\)-[0-9]*).*/\1/p')
[ "$entry" = "$version" ] || fail "the newest entry in debian/changelog is for '$entry', not $version"
echo "install_layout: layout, desktop entry, metainfo and icons are right"

# Start the installed game, offscreen, with a fresh configuration folder, and watch which
# files it takes (one trace file per thread, so that no call is split). Without a sound
# server the sound service only looks the cues up.
config="$tmp/config"
trace="$tmp/trace"
mkdir -p "$config" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
(cd "$tmp" && exec env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" HOME="$tmp/home" \
  XDG_RUNTIME_DIR="$tmp/runtime" strace -ff -e trace=%file -o "$trace" "$program" \
  >"$tmp/game.log" 2>&1) &
tracer=$!

# The game's pid: the one whose trace starts with running the program.
gamePid() {
  local file
  file=$(grep -lF "execve(\"$program\"" "$trace".* 2>/dev/null | head -n 1)
  [ -n "$file" ] && echo "${file##*.}"
}

# A successful look-up of path: opened or found by stat, whichever the program does.
found() { cat "$trace".* 2>/dev/null | grep -E "\"$1\".*\) = [0-9]+$" >/dev/null; }

cuesFound() {
  local n
  for n in 1 2 3 4 5 6 7; do
    found "$data/w$n.wav" || return 1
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
[ -n "$game" ] || fail "the trace shows no start of usr/$bindir/morbix"

cat "$trace".* | grep -E "openat\(AT_FDCWD, \"$data/morbix.dat\", O_RDONLY.*\) = [0-9]+$" >/dev/null ||
  fail "the program did not open usr/$datadir/morbix.dat"
for n in 1 2 3 4 5 6 7; do
  found "$data/w$n.wav" || fail "the program did not find usr/$datadir/w$n.wav"
done
# It got past its start and stays in its message loop until told to stop.
sleep 1
kill -0 "$game" 2>/dev/null || { cat "$tmp/game.log" >&2; fail "the program ended after its start"; }
echo "install_layout: the installed program took morbix.dat and the seven sounds from usr/$datadir"

kill -TERM "$game"
for _ in $(seq 1 100); do
  kill -0 "$tracer" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$tracer" 2>/dev/null && fail "the program did not end within 10 s of SIGTERM"
wait "$tracer" || true
grep -E '^\+\+\+ exited with 0' "$trace.$game" >/dev/null ||
  fail "the trace shows no end of the program with status 0: $(grep -E '^\+\+\+' "$trace.$game")"
game=""
# SIGTERM keeps what the close keeps, without the question.
grep -q '^l100=' "$config/kestrum.ini" 2>/dev/null ||
  fail "SIGTERM did not write the close's settings"
echo "install_layout: the program ended on SIGTERM with status 0 and wrote the close's settings"
