#!/usr/bin/env python3
"""Reads the board off a screenshot taken at any desktop scale and checks every device pixel of
the board area against the game's pictures, each picture pixel an equal share of the screen.

scaled.py SHOT.ppm OX OY SCALE PICTURES KIND
  OX, OY: the main window's client origin in screen pixels; SCALE: device pixels per pixel
  (1, 1.25, 1.5, ...); KIND: the kind the palette shows selected.
Prints the 64 cell codes, column by column, then "c r k" of a legal move (or "none").
Fails, saying where, when some device pixel is not what the pictures give there.

At a whole scale n every picture pixel is an n x n block of its own colour. At a fractional
scale s the board area starts on the device pixel Qt rounds its corner to, and picture pixel
i covers the device interval [i * s, (i + 1) * s) in each direction: a device pixel shows the
mean of the picture pixels under it weighted by the overlap, rounded to the nearest value.
So every picture pixel gets the same device area, and blends appear only where two meet."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board import legal_move  # noqa: E402
from pixels import BOX_H, BOX_W, CELL, PALETTE_X, PICTURE, TOOLBAR, Art, cell_origin, icon_y, read_ppm  # noqa: E402


def qround(v):
    return int(math.floor(v + 0.5))


def taps(n, device, d0, d1):
    """Per device pixel d in d0..d1-1: the first picture pixel under it and the overlaps with
    it and the next, in units of which a picture pixel holds `device` and a device pixel `n`."""
    out = []
    for d in range(d0, d1):
        start = d * n
        first = start // device
        w0 = min((first + 1) * device - start, n)
        out.append((first, w0, n - w0))
    return out


class Surface:
    """What the board area holds: the background, the palette, the black strip and the cells."""

    def __init__(self, art, selected):
        self.art = art
        self.px = [(0, 0, 0)] * (BOX_W * BOX_H)
        for y in range(PICTURE):
            self.px[y * BOX_W:y * BOX_W + PICTURE] = art.back[y * art.bw:y * art.bw + PICTURE]
        for k in range(1, 7):
            self.put(PALETTE_X, icon_y(k), art.icon(k, k == selected))

    def put(self, x, y, square):
        for dy in range(CELL):
            self.px[(y + dy) * BOX_W + x:(y + dy) * BOX_W + x + CELL] = square[CELL * dy:CELL * dy + CELL]

    def cell(self, c, r, code):
        self.put(*cell_origin(c, r), self.art.cell(c, r, code))


class Shown:
    """The board area of the screenshot, and the device pixels the surface should give."""

    def __init__(self, shot, ox, oy, scale):
        self.w, _, self.data = read_ppm(shot)
        self.x0 = ox
        self.y0 = oy + qround(TOOLBAR * scale)
        self.dw = qround(BOX_W * scale)
        self.dh = qround((TOOLBAR + BOX_H) * scale) - qround(TOOLBAR * scale)

    def pixel(self, dx, dy):
        p = 3 * ((self.y0 + dy) * self.w + self.x0 + dx)
        return tuple(self.data[p:p + 3])

    def mismatch(self, surface, x0, y0, x1, y1, rows=None):
        """The first device pixel in x0..x1-1, y0..y1-1 (in picture pixels) that differs from
        what the surface gives, or None."""
        dx0, dx1 = x0 * self.dw // BOX_W, -(-x1 * self.dw // BOX_W)
        dy0, dy1 = y0 * self.dh // BOX_H, -(-y1 * self.dh // BOX_H)
        xs = taps(BOX_W, self.dw, dx0, dx1)
        ys = list(zip(range(dy0, dy1), taps(BOX_H, self.dh, dy0, dy1)))
        if rows:
            ys = ys[::max(1, len(ys) // rows)]
        total = BOX_W * BOX_H
        px = surface.px
        for dy, (fy, wy0, wy1) in ys:
            r0 = fy * BOX_W
            r1 = r0 + BOX_W if wy1 else r0
            for dx, (fx, wx0, wx1) in zip(range(dx0, dx1), xs):
                sx = fx + 1 if wx1 else fx
                a, b, c, d = px[r0 + fx], px[r0 + sx], px[r1 + fx], px[r1 + sx]
                w00, w01, w10, w11 = wx0 * wy0, wx1 * wy0, wx0 * wy1, wx1 * wy1
                want = tuple((w00 * a[i] + w01 * b[i] + w10 * c[i] + w11 * d[i] + total // 2) // total
                             for i in range(3))
                if self.pixel(dx, dy) != want:
                    return dx, dy, self.pixel(dx, dy), want
        return None


def main():
    shot, ox, oy, scale, pictures, selected = sys.argv[1:7]
    shown = Shown(shot, int(ox), int(oy), float(scale))
    surface = Surface(Art(pictures), int(selected))
    codes = {}
    for c in range(1, 9):
        for r in range(1, 9):
            x, y = cell_origin(c, r)
            # A few rows of device pixels tell the code; the whole area is checked below.
            for code in range(13):
                surface.cell(c, r, code)
                if shown.mismatch(surface, x, y, x + 40, y + 40, rows=6) is None:
                    codes[c, r] = code
                    break
            else:
                sys.exit('cell (%d, %d) shows no code the pictures give' % (c, r))
    bad = shown.mismatch(surface, 0, 0, BOX_W, BOX_H)
    if bad:
        sys.exit('device pixel %d,%d of the board area shows %s, the pictures give %s' % bad)
    print(' '.join(str(codes[c, r]) for c in range(1, 9) for r in range(1, 9)))
    move = legal_move(codes)
    print('%d %d %d' % move if move else 'none')


if __name__ == '__main__':
    main()
