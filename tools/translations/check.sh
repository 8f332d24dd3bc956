#!/usr/bin/env bash
# Every translation is complete and current: lupdate over the sources, run on a copy of each
# translations/morbix_<code>.ts, must change nothing, and no text may stay unfinished or empty.
# A new or changed German text fails here until its translation is in every file
# (`cmake --build build --target update_translations`, then translate what is unfinished).
# Arguments: lupdate, source folder.
set -euo pipefail
lupdate=$1
src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failed=0
for ts in "$src"/translations/morbix_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$tmp/$name"
  "$lupdate" -silent -locations none -no-obsolete -source-language de \
    "$src"/src/ui/*.cpp "$src"/src/platform/*.cpp -ts "$tmp/$name" 2>"$tmp/log" \
    || { cat "$tmp/log" >&2; exit 1; }

  # A message whose translation is unfinished or empty, with its source text.
  untranslated=$(awk '
    /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /<translation type="unfinished"/ || /<translation><\/translation>/ || /<translation\/>/ { print "  " source }
  ' "$tmp/$name")
  if [ -n "$untranslated" ]; then
    echo "translations: texts without a translation in $name:" >&2
    echo "$untranslated" >&2
    failed=1
  fi
  if ! diff -u "$ts" "$tmp/$name" >"$tmp/diff"; then
    echo "translations: $ts is not current with the sources (build update_translations):" >&2
    cat "$tmp/diff" >&2
    failed=1
  fi
done
exit $failed
