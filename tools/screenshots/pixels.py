#!/usr/bin/env python3
"""Pixels of the game on the screen: screenshots as PPM, the game's pictures as the BMPs they
are built from. Used by the X server game test and by the screenshot script."""
import os, struct, sys

def read_geometry():
    """The board geometry, name -> number, that the build wrote from src/view/BoardGeometry.h
    into the file MORBIX_GEOMETRY names (tools/common/geometry.bash sets it)."""
    path = os.environ.get('MORBIX_GEOMETRY')
    if not path or not os.path.exists(path):
        sys.exit('MORBIX_GEOMETRY names no geometry file: source tools/common/geometry.bash first')
    pairs = (line.strip().split('=') for line in open(path) if '=' in line and not line.startswith('#'))
    return {name: int(value) for name, value in pairs}

GEOMETRY = read_geometry()
CELL, PITCH, SHIFT = GEOMETRY['CellSize'], GEOMETRY['CellPitch'], GEOMETRY['FieldShift']
PALETTE_X, PALETTE_TOP, TOOLBAR = GEOMETRY['PaletteX'], GEOMETRY['PaletteTop'], GEOMETRY['ToolbarHeight']
BOX_W, BOX_H, PICTURE = GEOMETRY['BoardAreaWidth'], GEOMETRY['BoardAreaHeight'], GEOMETRY['BoardPictureSize']

def cell_origin(c, r):
    """The top left corner of cell (c, r) in the board area."""
    return PITCH * c - SHIFT, PITCH * r - SHIFT

def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b'P6' or fields[3] != b'255':
        sys.exit('not an 8-bit P6 file: ' + path)
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:pos + 1 + 3 * w * h]

def read_bmp(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    size, w, h, _, bits = struct.unpack_from('<IiiHH', data, 14)
    palette = [tuple(data[14 + size + 4 * i + j] for j in (2, 1, 0)) for i in range(256)
               if 14 + size + 4 * i + 4 <= offset]
    stride = (w * bits + 31) // 32 * 4
    pixels = []
    for y in range(abs(h)):
        row = data[offset + stride * (abs(h) - 1 - y if h > 0 else y):]
        for x in range(w):
            if bits == 4:
                pixels.append(palette[(row[x // 2] >> (0 if x % 2 else 4)) & 15])
            elif bits == 8:
                pixels.append(palette[row[x]])
            elif bits == 24:
                pixels.append(tuple(row[3 * x + j] for j in (2, 1, 0)))
            else:
                sys.exit('unsupported BMP depth %d: %s' % (bits, path))
    return w, pixels

class Screen:
    def __init__(self, path, ox, oy):
        self.w, self.h, self.data = read_ppm(path)
        self.ox, self.oy = ox, oy

    def square(self, x, y):
        """A cell's pixels at box coordinates (x, y); the box lies under the toolbar."""
        out = []
        for dy in range(CELL):
            p = 3 * ((self.oy + TOOLBAR + y + dy) * self.w + self.ox + x)
            out.extend(tuple(self.data[p + 3 * dx:p + 3 * dx + 3]) for dx in range(CELL))
        return out

class Art:
    def __init__(self, pictures):
        self.bw, self.back = read_bmp(pictures + '/back.bmp')
        self.tw, self.tiles = read_bmp(pictures + '/tiles.bmp')

    def part(self, pixels, width, x, y):
        return [pixels[(y + dy) * width + x + dx] for dy in range(40) for dx in range(40)]

    def cell(self, c, r, code):
        """What board cell (c, r) shows with this code: background, AND mask, OR sprite."""
        ground = self.part(self.back, self.bw, *cell_origin(c, r))
        if code == 0:
            return ground
        l = code - 1
        sx = 40 * (l % 2) + (80 if code >= 7 else 0)
        y = 40 * ((l // 2) % 3)
        mask = self.part(self.tiles, self.tw, 320 + 40 * (l // 6), y)
        sprite = self.part(self.tiles, self.tw, sx, y)
        return [tuple((g[i] & m[i]) | s[i] for i in range(3)) for g, m, s in zip(ground, mask, sprite)]

    def icon(self, k, selected):
        return self.part(self.tiles, self.tw, 160 + 40 * ((k - 1) % 2) + (80 if selected else 0),
                         40 * ((k - 1) // 2))

def icon_y(k):
    return PITCH * ((k - 1) + (k - 1) // 2) + PALETTE_TOP

def board(screen, art):
    """The 64 cell codes the screen shows, column by column; '?' where none matches."""
    codes = []
    for c in range(1, 9):
        for r in range(1, 9):
            shown = screen.square(*cell_origin(c, r))
            match = [code for code in range(13) if art.cell(c, r, code) == shown]
            codes.append(str(match[0]) if match else '?')
    return codes

def palette(screen, art):
    """Per icon: S for the selected look, N for the normal look, ? for neither."""
    out = ''
    for k in range(1, 7):
        shown = screen.square(PALETTE_X, icon_y(k))
        out += 'S' if shown == art.icon(k, True) else 'N' if shown == art.icon(k, False) else '?'
    return out

def cursor(screen):
    """The cell framed by the keyboard's cursor, yellow and black dashes of 4 pixels in the two
    outer rings of the cell, as "c,r"; "none" when no cell is framed."""
    yellow, black = (255, 255, 0), (0, 0, 0)
    want = {(0, 0): yellow, (1, 1): yellow, (4, 0): black, (5, 1): black, (8, 0): yellow,
            (0, 4): black, (1, 8): yellow, (39, 39): black, (38, 0): black, (39, 0): black}
    found = []
    for c in range(1, 9):
        for r in range(1, 9):
            shown = screen.square(*cell_origin(c, r))
            if all(shown[y * 40 + x] == colour for (x, y), colour in want.items()):
                found.append('%d,%d' % (c, r))
    return ' '.join(found) or 'none'

def hint(screen):
    """The palette icon and the cell the hint's blink frames, white and red dashes of 4 pixels in
    the three outer rings, as "k c,r"; "none" while nothing is framed."""
    white, red = (255, 255, 255), (255, 0, 0)
    want = {(0, 0): white, (2, 2): white, (4, 0): red, (5, 2): red, (8, 1): white,
            (0, 4): red, (2, 8): white, (39, 39): red, (38, 0): red, (37, 20): red}
    def framed(x, y):
        shown = screen.square(x, y)
        return all(shown[dy * 40 + dx] == colour for (dx, dy), colour in want.items())
    icons = [str(k) for k in range(1, 7) if framed(PALETTE_X, icon_y(k))]
    cells = ['%d,%d' % (c, r) for c in range(1, 9) for r in range(1, 9) if framed(*cell_origin(c, r))]
    if not icons and not cells:
        return 'none'
    return ' '.join(icons or ['-']) + ' ' + ' '.join(cells or ['-'])

def steady(screen):
    """The palette icon and the cell the hint frames after its blink: the cursor's two rings of
    4-pixel dashes in the hint's white and red, as "k c,r"; "none" while nothing is so framed."""
    white, red = (255, 255, 255), (255, 0, 0)
    want = {(0, 0): white, (1, 1): white, (4, 0): red, (5, 1): red, (8, 0): white,
            (0, 4): red, (1, 8): white, (39, 39): red, (38, 0): red, (39, 0): red}
    blink = {(2, 2): white, (5, 2): red, (2, 8): white, (37, 20): red}
    def framed(x, y):
        shown = screen.square(x, y)
        ring = all(shown[dy * 40 + dx] == colour for (dx, dy), colour in want.items())
        return ring and not all(shown[dy * 40 + dx] == colour for (dx, dy), colour in blink.items())
    icons = [str(k) for k in range(1, 7) if framed(PALETTE_X, icon_y(k))]
    cells = ['%d,%d' % (c, r) for c in range(1, 9) for r in range(1, 9) if framed(*cell_origin(c, r))]
    if not icons and not cells:
        return 'none'
    return ' '.join(icons or ['-']) + ' ' + ' '.join(cells or ['-'])

def levels(dat):
    """The level texts the stock file gives, as the close writes them."""
    data = open(dat, 'rb').read()
    texts = []
    for k in range(100):
        record = data[64 * k:64 * k + 64]
        if len(record) < 64:
            texts.append('F' * 16)
            continue
        text = ''
        for r in range(8):
            for half in (0, 4):
                v = sum(record[8 * (half + i) + r] << (3 - i) for i in range(4))
                text += '0123456789ABCDEF'[min(v, 15)]
        texts.append(text)
    return texts

if __name__ == '__main__':
    command = sys.argv[1]
    if command == 'levels':
        print('\n'.join(levels(sys.argv[2])))
    else:
        screen = Screen(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        if command == 'cursor':
            print(cursor(screen))
            sys.exit(0)
        if command in ('hint', 'steady'):
            print(hint(screen) if command == 'hint' else steady(screen))
            sys.exit(0)
        art = Art(sys.argv[5])
        print(' '.join(board(screen, art)) if command == 'board' else palette(screen, art))
