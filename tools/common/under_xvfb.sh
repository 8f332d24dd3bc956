# Sourced first by the X server checks, which take the build and source folders as their
# arguments. Outside the virtual X server, under_xvfb checks that the game and the given
# programs are built and runs the calling script again inside xvfb-run, with --under-x before
# its two folders made absolute; inside, it returns and the script reads build=$2, src=$3.
#   under_xvfb <name> <first display> <screen WxH> [program in build...] -- "$@"
under_xvfb() {
  local name=$1 from=$2 screen=$3 exe
  shift 3
  local programs=(game/morbix)
  while [ "$1" != -- ]; do programs+=("$1"); shift; done
  shift
  [ "${1:-}" = --under-x ] && return 0
  local build src
  build=$(cd "$1" && pwd)
  src=$(cd "$2" && pwd)
  for exe in "${programs[@]}"; do
    [ -x "$build/$exe" ] || { echo "$name: $build/$exe is not built" >&2; exit 1; }
  done
  # xvfb-run -a takes the first free display from 99 on, and the X server checks start
  # together: each looks from a number of its own, so that two do not take the same one.
  exec xvfb-run -a -n "$from" -s "-screen 0 ${screen}x24" bash "$0" --under-x "$build" "$src"
}
