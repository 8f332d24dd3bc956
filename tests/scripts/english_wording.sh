#!/usr/bin/env bash
# One word for the six kinds' members in English: the windows, the help and the README call
# them pieces, and so must what a player reads before the game starts (the menu entry, the
# store text, the package description, the manual page, --help). The German lines of the
# files that hold both languages are left out.
# Arguments: build folder, source folder.
set -euo pipefail
src=$(cd "$2" && pwd)
failed=0

# The English lines of a file, "file:line: text".
english() {
  awk -v f="$1" '
    /xml:lang="de"/ { german = 1 }
    !german && !/^[A-Za-z]+\[de\]=/ { print f ":" FNR ": " $0 }
    german && /<\/(p|summary)>/ { german = 0 }
  ' "$src/$1"
}

for file in dist/de.varnock.Morbix.desktop dist/de.varnock.Morbix.metainfo.xml debian/control \
  dist/morbix.6 src/app/CommandLine.cpp assets/help/MORBIX_EN.HLP assets/help/TOLLWERK_EN.HLP \
  README.md; do
  [ -f "$src/$file" ] || { echo "english_wording: $file is missing" >&2; failed=1; continue; }
  if found=$(english "$file" | grep -iE '\bobjects?\b'); then
    echo "english_wording: the pieces are called objects here:" >&2
    echo "$found" >&2
    failed=1
  fi
done
exit "$failed"
