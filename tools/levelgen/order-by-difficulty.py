#!/usr/bin/env python3
"""Puts the stock levels in order of difficulty, measured by bench_solver.

    build/bin/bench_solver > table.txt
    tools/levelgen/order-by-difficulty.py table.txt assets/levels.txt

Difficulty is the mean number of placings the best lines of a level's draws need: the moves
a board forces beyond one dissolve per object. Ties go by the number of objects, then by the
old order. The levels keep their names and pictures and are numbered again from 1.
"""
import re
import sys


def main():
    table, source = sys.argv[1], sys.argv[2]
    placings = {}
    objects = {}
    for line in open(table, encoding='utf-8'):
        f = line.split()
        if len(f) == 12 and f[0].isdigit():
            level = int(f[0])
            objects[level] = int(f[1])
            placings[level] = float(f[7])
    text = open(source, encoding='utf-8').read()
    first = text.index('\n; 1 ')
    head, body = text[:first + 1], text[first + 1:]
    blocks = re.split(r'\n(?=; \d+ )', body.strip('\n'))
    levels = []
    for block in blocks:
        m = re.match(r'; (\d+) (.*)\n', block)
        levels.append((int(m.group(1)), m.group(2), block[m.end():]))
    if sorted(placings) != [n for n, _, _ in levels]:
        sys.exit('the table does not measure every level of the source')
    levels.sort(key=lambda l: (round(placings[l[0]], 1), objects[l[0]], l[0]))
    out = head + '\n'.join('; %d %s\n%s' % (i + 1, name, rows.rstrip('\n') + '\n')
                           for i, (_, name, rows) in enumerate(levels))
    open(source, 'w', encoding='utf-8').write(out)
    for i, (old, name, _) in enumerate(levels):
        if old != i + 1:
            print('%3d <- %3d %s (%.1f placings)' % (i + 1, old, name, placings[old]))


main()
