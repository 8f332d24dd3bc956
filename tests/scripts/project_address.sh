#!/usr/bin/env bash
# The project's address is one constant, dist/project-address: every place that names it (the
# Debian package's fields, its watch file and upstream metadata, the AppStream metainfo) names
# it in its own form and names no other, and scripts/set-project-address moves all of them.
# Arguments: build folder, source folder.
set -euo pipefail
src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "project_address: $*" >&2
  failed=1
}

# Checks the tree in $1 against its own dist/project-address.
check() {
  local tree=$1 a host
  a=$(grep -m1 '^https://' "$tree/dist/project-address") || { fail "$tree/dist/project-address names no address"; return; }
  host=${a#https://}
  host=${host%%/*}
  while IFS='|' read -r file line; do
    line=${line//@/$a}
    grep -qxF -- "$line" "$tree/$file" || fail "$file has no line '$line'"
  done <<'PLACES'
debian/control|Homepage: @
debian/control|Vcs-Browser: @
debian/control|Vcs-Git: @.git
debian/watch|  @.git refs/tags/v?(\d[\d.]*)
debian/upstream/metadata|Bug-Database: @/issues
debian/upstream/metadata|Bug-Submit: @/issues/new
debian/upstream/metadata|Repository: @.git
debian/upstream/metadata|Repository-Browse: @
dist/de.varnock.Morbix.metainfo.xml|  <url type="homepage">@</url>
dist/de.varnock.Morbix.metainfo.xml|  <url type="bugtracker">@/issues</url>
PLACES
  # Every address on the project's host is one of those forms, the screenshots included.
  while read -r url; do
    case "$url" in
      "$a" | "$a.git" | "$a/issues" | "$a/issues/new" | "$a/raw/HEAD/dist/screenshots/"*.png) ;;
      *) fail "an address that is not the project's: $url" ;;
    esac
  done < <(grep -ohE "https?://${host//./\\.}[^\"< ]*" "$tree/debian/control" "$tree/debian/watch" \
             "$tree/debian/upstream/metadata" "$tree/debian/copyright" \
             "$tree/dist/de.varnock.Morbix.metainfo.xml" "$tree/dist/morbix.6" || true)
}
check "$src"

# A new address moves every place.
mkdir -p "$tmp/tree/scripts" "$tmp/tree/dist" "$tmp/tree/debian/upstream"
cp "$src/scripts/set-project-address" "$tmp/tree/scripts/"
for f in dist/project-address debian/control debian/watch debian/upstream/metadata debian/copyright \
         dist/de.varnock.Morbix.metainfo.xml dist/morbix.6; do
  cp "$src/$f" "$tmp/tree/$f"
done
"$tmp/tree/scripts/set-project-address" https://forge.example.org/games/morbix >/dev/null
[ "$(grep -m1 '^https://' "$tmp/tree/dist/project-address")" = https://forge.example.org/games/morbix ] ||
  fail "set-project-address did not write dist/project-address"
check "$tmp/tree"
old=$(grep -m1 '^https://' "$src/dist/project-address")
! grep -rqF "$old" "$tmp/tree" || fail "set-project-address left $old in $(grep -rlF "$old" "$tmp/tree" | tr '\n' ' ')"

[ "$failed" = 0 ] || exit 1
echo "project_address: every place names dist/project-address, and set-project-address moves them all"
