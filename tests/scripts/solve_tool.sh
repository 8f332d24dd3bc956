#!/usr/bin/env bash
# Drives morbix-solve with boards in text: the printed line, its cost and status, the exit
# status, and the messages for broken input.
# Arguments: build folder, source folder.
set -euo pipefail
solve="$1/bin/morbix-solve"
[ -x "$solve" ] || { echo "solve_tool: $solve is not built" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# Boards are written with '/' between rows.
empty="......../......../......../......../......../......../........"   # seven empty rows
pair="12....../$empty"       # a 1 beside a 2 in the top-left corner, start value 8
placed="c4....../$empty"     # a placed 3 beside a plain 4
# name | header line ("" for none) | board | exit | expected stdout (';' between lines),
# or "stderr:" and a part of the message
cases=(
  "fresh pair||$pair|0|3 1 1;1 2 1;4 1 1;cost 5;score 38;proven"
  "clock to zero with the last move|kind=4 time=5 start=8 timed=1|$pair|0|3 1 1;1 2 1;4 1 1;cost 5;score 8;proven"
  "clock one short|time=4|$pair|1|unsolvable"
  "untimed keeps the clock|timed=0 time=4|$pair|0|3 1 1;1 2 1;4 1 1;cost 0;score 48;proven"
  "placed object turned back|time=20|$placed|0|1 2 1;2 2 1;4 1 1;cost 7;score 134;proven"
  "empty board||......../$empty|0|cost 0;score 0;proven"
  "seven rows||$empty|2|stderr:the board needs 8 rows, found 7"
  "bad cell||12....../....x.../${empty#*/}|2|stderr:line 2, column 5: 'x' is no cell"
  "short row||12...../$empty|2|stderr:line 1: a row has 8 cells, this one 7"
  "kind out of range|kind=7|$pair|2|stderr:kind=7: kind is a whole number from 1 to 6"
  "unknown setting|speed=3|$pair|2|stderr:\"speed=3\" is not kind=K, time=T, start=S or timed=0|1"
  "setting twice|time=3 time=4|$pair|2|stderr:time is given twice"
  "placed beside its kind|time=40|c3....../$empty|2|stderr:column 1, row 1 and column 2, row 1: a placed object beside one of its own kind"
  "placed objects alone|time=40|c......./......d./${empty#*/}|2|stderr:column 1, row 1 and column 7, row 2: every object is placed"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name header board code expected rest <<<"$entry"
  [ -n "$rest" ] && expected="$expected|$rest"
  input="$tmp/board.txt"
  { [ -n "$header" ] && printf '%s\n' "$header"; printf '%s\n' "$board" | tr '/' '\n'; } >"$input"
  set +e
  "$solve" "$input" >"$tmp/out" 2>"$tmp/err"
  got=$?
  set -e
  if [ "$got" != "$code" ]; then
    echo "solve_tool: $name: exit $got, expected $code ($(cat "$tmp/err"))" >&2
    failures=$((failures + 1))
  elif [[ "$expected" == stderr:* ]]; then
    grep -qF -- "${expected#stderr:}" "$tmp/err" ||
      { echo "solve_tool: $name: message \"$(cat "$tmp/err")\" lacks \"${expected#stderr:}\"" >&2; failures=$((failures + 1)); }
  elif [ "$(tr '\n' ';' <"$tmp/out")" != "$expected;" ]; then
    echo "solve_tool: $name: printed \"$(tr '\n' ';' <"$tmp/out")\", expected \"$expected;\"" >&2
    failures=$((failures + 1))
  fi
done

# A budget that runs out: 200 positions on a full board whose proof needs far more. The budget
# counts the search's steps, not the machine's time, so the answer is the same on every machine:
# the line found first with its placings and the bound no line beats, below them.
printf '%s\n' 42565324 52136462 51341364 54235326 43423266 12661124 41356323 24245366 >"$tmp/full.txt"
set +e
"$solve" --budget-steps 200 "$tmp/full.txt" >"$tmp/out" 2>"$tmp/err"; got=$?
set -e
tail=$(tail -3 "$tmp/out" | tr '\n' ' ')
if [[ "$got" != 0 || ! "$tail" =~ ^placings\ ([0-9]+)\ bound\ ([0-9]+)\ best-found\ $ ]] ||
   (( BASH_REMATCH[2] >= BASH_REMATCH[1] )) ||
   [ "$(grep -cE '^[1-6] [1-8] [1-8]$' "$tmp/out")" -lt "${BASH_REMATCH[1]}" ]; then
  echo "solve_tool: a full board at 200 steps gave exit $got and \"$tail\"" >&2
  failures=$((failures + 1))
fi

# A missing file and standard input.
set +e
"$solve" "$tmp/none.txt" >/dev/null 2>"$tmp/err"; got=$?
set -e
[ "$got" = 2 ] && grep -qF "none.txt: cannot be read" "$tmp/err" ||
  { echo "solve_tool: a missing file gave exit $got: $(cat "$tmp/err")" >&2; failures=$((failures + 1)); }
[ "$(printf '%s\n' "$pair" | tr '/' '\n' | "$solve" | tail -1)" = proven ] ||
  { echo "solve_tool: a board on standard input was not solved" >&2; failures=$((failures + 1)); }

[ "$failures" = 0 ] || exit 1
echo "solve_tool: ${#cases[@]} boards and two ways of reading them behave"
