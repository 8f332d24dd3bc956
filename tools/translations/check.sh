#!/usr/bin/env bash
# The English translation is complete and current: lupdate over the sources, run on a copy of
# translations/morbix_en.ts, must change nothing, and no text may stay unfinished or empty.
# A new or changed German text fails here until its English is in the file
# (`cmake --build build --target update_translations`, then translate what is unfinished).
# Arguments: lupdate, source folder.
set -euo pipefail
lupdate=$1
src=$(cd "$2" && pwd)
ts="$src/translations/morbix_en.ts"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp "$ts" "$tmp/morbix_en.ts"
"$lupdate" -silent -locations none -no-obsolete -source-language de -target-language en \
  "$src"/src/ui/*.cpp "$src"/src/platform/*.cpp -ts "$tmp/morbix_en.ts" 2>"$tmp/log" \
  || { cat "$tmp/log" >&2; exit 1; }

failed=0
# A message whose translation is unfinished or empty, with its source text.
untranslated=$(awk '
  /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
  /<translation type="unfinished"/ || /<translation><\/translation>/ || /<translation\/>/ { print "  " source }
' "$tmp/morbix_en.ts")
if [ -n "$untranslated" ]; then
  echo "translations: texts without an English translation:" >&2
  echo "$untranslated" >&2
  failed=1
fi
if ! diff -u "$ts" "$tmp/morbix_en.ts" >"$tmp/diff"; then
  echo "translations: $ts is not current with the sources (build update_translations):" >&2
  cat "$tmp/diff" >&2
  failed=1
fi
exit $failed
