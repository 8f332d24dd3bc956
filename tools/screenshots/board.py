#!/usr/bin/env python3
"""Reads the game's board off a screenshot, so that the screenshot script can play real moves.

board.py move  SHOT.ppm OX OY SCALE      -> "c r k" of a legal move, dissolving if it can
board.py wrong SHOT.ppm OX OY SCALE      -> "c r k" of a wrong move (the cell's own kind)
board.py count SHOT.ppm OX OY SCALE      -> the number of objects on the board
board.py code  SHOT.ppm OX OY SCALE C R  -> the code cell (C, R) shows
board.py longest SETTINGS.ini            -> the level with the most cells on

OX, OY: the main window's client origin in screen pixels; SCALE: the device pixels per pixel.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixels import CELL, TOOLBAR, cell_origin, read_ppm  # noqa: E402


# The bright colour of each kind; placed objects stand on a grey-and-black checkerboard.
KIND_COLOURS = {(255, 0, 0): 1, (0, 0, 255): 2, (0, 255, 0): 3, (255, 0, 255): 4, (255, 255, 0): 5, (0, 255, 255): 6}
GREY = (128, 128, 128)


def board(shot, ox, oy, scale):
    """The 64 cell codes shown, by the colours in each cell: the artwork may change, its
    colours do not. Cells are read from one device pixel per picture pixel."""
    w, _, data = read_ppm(shot)
    codes = {}
    for c in range(1, 9):
        for r in range(1, 9):
            x, y = cell_origin(c, r)
            counts = [0] * 7
            grey = 0
            for dy in range(40):
                p = 3 * ((oy + scale * (TOOLBAR + y + dy)) * w + ox + scale * x)
                for dx in range(40):
                    q = p + 3 * scale * dx
                    pixel = tuple(data[q:q + 3])
                    counts[KIND_COLOURS.get(pixel, 0)] += 1
                    grey += pixel == GREY
            kind = max(range(1, 7), key=lambda k: counts[k])
            if counts[kind] < 20:
                codes[c, r] = 0
            else:
                codes[c, r] = kind + 6 if grey > 300 else kind
    return codes


def kind_in_block(codes, c, r, k):
    return any(codes.get((c + dc, r + dr), 0) in (k, k + 6) for dc in (-1, 0, 1) for dr in (-1, 0, 1))


def legal_move(codes):
    plain = [(c, r) for c in range(1, 9) for r in range(1, 9) if 1 <= codes[c, r] <= 6]
    for c, r in plain:
        x = codes[c, r]
        complement = x + 1 if x % 2 else x - 1
        if not kind_in_block(codes, c, r, complement):
            return c, r, complement
    for c, r in plain:
        for k in range(1, 7):
            if not kind_in_block(codes, c, r, k):
                return c, r, k
    return None


def longest(ini):
    best, best_count = 1, -1
    inside = False
    for line in open(ini, encoding='latin-1'):
        line = line.strip()
        if line.startswith('['):
            inside = line == '[Morbix V2.0]'
        elif inside and line.startswith('l') and '=' in line:
            key, value = line.split('=', 1)
            if key[1:].isdigit():
                count = sum(bin(int(ch, 16)).count('1') for ch in value[:16] if ch in '0123456789ABCDEFabcdef')
                if count > best_count:
                    best, best_count = int(key[1:]), count
    return best


def main():
    command = sys.argv[1]
    if command == 'longest':
        print(longest(sys.argv[2]))
        return
    codes = board(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    if command == 'code':
        print(codes[int(sys.argv[6]), int(sys.argv[7])])
    elif command == 'count':
        print(sum(1 for code in codes.values() if code))
    elif command == 'move':
        move = legal_move(codes)
        if move is None:
            sys.exit('no legal move on this board')
        print('%d %d %d' % move)
    elif command == 'wrong':
        for (c, r), code in sorted(codes.items()):
            if 1 <= code <= 6:
                print('%d %d %d' % (c, r, code))
                return
        sys.exit('no plain object for a wrong move')
    else:
        sys.exit('unknown command ' + command)


if __name__ == '__main__':
    main()
