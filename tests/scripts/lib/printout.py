# Works out the byte stream a printer must receive for a whole print job, from
# the picture's colours, the printer families' documented commands and the
# ordered dither, for the print script tests; and compares cancelled streams.
#
#   printout.py expect PICTURE.ppm MODEL ORIENTATION STORAGE OUT
#       MODEL: index in the printer list; ORIENTATION 0 portrait, 1 landscape;
#       STORAGE expanded or conventional (where the program keeps the page)
#   printout.py cancelled PRINTED EXPECTED ENDBYTES
#       "yes" when PRINTED is a shorter start of EXPECTED followed by its last
#       ENDBYTES bytes (the page end a cancelled page still gets)
import math
import sys

# Model index: printer code, resolution code, dpi across, dpi down.
MODELS = {2: (2, 18, 240, 72), 3: (3, 11, 120, 72), 13: (100, 20, 300, 300)}


def roundAway(x):
    r = math.floor(abs(x) + 0.5)
    return int(r if x >= 0 else -r)


def readPpm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        if data[pos:pos + 1] == b'#':
            while data[pos:pos + 1] not in (b'\n', b''): pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace(): pos += 1
        fields.append(data[start:pos])
    assert fields[0] == b'P6' and int(fields[3]) == 255
    w, h = int(fields[1]), int(fields[2])
    pix = data[pos + 1:pos + 1 + 3 * w * h]
    return w, h, [[tuple(pix[3 * (y * w + x):3 * (y * w + x) + 3]) for x in range(w)] for y in range(h)]


def ditherOrder(w, h):
    order = [[None] * w for _ in range(h)]
    if h > w:
        dr1 = max(2, h // 2); dc1 = dr1 // 2; dr2 = dc1; dc2 = dr2 // 2
    else:
        dc1 = max(2, w // 2); dr1 = dc1 // 2; dc2 = dr1; dr2 = dc2 // 2
    r = c = 0
    for n in range(w * h):
        while True:
            if order[r][c] is None: break
            r, c = (r + dr1) % h, (c + dc1) % w
            if order[r][c] is None: break
            r, c = (r + dr2) % h, (c + dc2) % w
            if order[r][c] is None: break
            if h > w: r = (r + 1) % h
            else: c = (c + 1) % w
        order[r][c] = n
    return order


def level(rgb, dots):
    lum = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) // 4
    return min((lum * dots + 3150) // 6300, dots)


def page(path, model, landscape):
    """The printed dots of the page as physical rows of '0'/'1' and its geometry."""
    code, res, hDpi, vDpi = MODELS[model]
    w, h, pix = readPpm(path)
    xDots, yDots = (vDpi, hDpi) if landscape else (hDpi, vDpi)
    limX, limY = (10, 8) if landscape else (8, 10)
    dpi = xDots if landscape else yDots
    k = next((k for k in range(8, 0, -1) if k * w < limX * dpi and k * h < limY * dpi), 1)
    width, height = k * w / dpi, k * h / dpi
    wIn, hIn = (height, width) if landscape else (width, height)
    cols, rows = roundAway(hDpi * wIn), roundAway(vDpi * hIn)
    lastX, lastY = (rows - 1, cols - 1) if landscape else (cols - 1, rows - 1)
    cw = min(max((lastX + 1) // w, 1), 8)
    ch = min(max((lastY + 1) // h, 1), 8)
    order = ditherOrder(cw, ch)
    dots = cw * ch
    # A cell row of level v: '1' where a dot prints (its order number v or more).
    cellRows = [[''.join('1' if order[r][c] >= v else '0' for c in range(cw)) for r in range(ch)]
                for v in range(dots + 1)]
    x0 = max(0, w * cw - xDots * limX)
    y0 = max(0, h * ch - yDots * limY)
    logical = [['0'] * (lastX + 1) for _ in range(lastY + 1)]
    for i in range(h):
        y = y0 + i * ch
        if y > lastY: break
        for j in range(w):
            x = x0 + j * cw
            if x > lastX: break
            # Portrait cells are drawn whole or not at all; landscape dots one by one.
            if not landscape and x + cw - 1 > lastX: break
            pattern = cellRows[level(pix[i][j], dots)]
            for r in range(ch):
                if y + r > lastY: break
                for s in range(cw):
                    if x + s <= lastX and pattern[r][s] == '1': logical[y + r][x + s] = '1'
    logical = [''.join(row) for row in logical]
    if landscape:
        # Logical (x, y) is physical (cols - 1 - y, x).
        physical = [''.join(col)[::-1] for col in zip(*logical)]
    else:
        physical = logical
    return dict(code=code, res=res, cols=cols, rows=rows, wIn=wIn, hIn=hIn, physical=physical)


def packRow(bits, nbytes):
    bits = bits.ljust(nbytes * 8, '0')[:nbytes * 8]
    return int(bits, 2).to_bytes(nbytes, 'big') if nbytes else b''


def bandStream(p, expanded):
    code, cols, rows = p['code'], p['cols'], p['rows']
    rowBytes = (cols + 7) // 8
    if expanded:
        width, dotRows = rowBytes * 8, rows
    else:
        width, dotRows = (rowBytes + 7) // 8 * 64, (rows + 63) // 64 * 64
    posX, posY = (8.5 - p['wIn']) / 2, (11.0 - p['hIn']) / 2
    left, top = (0.88, 0.22) if code == 3 else (0.25, 0.871)
    out = bytearray()
    t = roundAway((posY - top) * 216)
    if t > 0:
        out += b'\x1bJ\xd8' * (t // 216) + bytes([0x1B, 0x4A, t % 216])
    out += b'\x1b3\x18' + b'\x1bU1'
    left_ = roundAway((posX - left) * 17.16)
    if left_ > 0: out += bytes([0x0F, 0x1B, 0x6C, left_])
    out += b'\r'
    mode = {11: b'L', 18: b'Z'}[p['res']]
    blank = '0' * width
    phys = [r.ljust(width, '0') for r in p['physical']]
    bands = -(-(-(-dotRows // 8)) // 1)
    for b in range(bands):
        out += b'\x1b' + mode + bytes([width % 256, width // 256])
        band = [phys[y] if y < rows else blank for y in range(b * 8, b * 8 + 8)]
        for x in range(width):
            out.append(sum(1 << (7 - i) for i in range(8) if band[i][x] == '1'))
        out += b'\r\n'
    out += b'\x0c'
    return bytes(out)


def rasterStream(p, expanded):
    cols, rows = p['cols'], p['rows']
    rowBytes = (cols + 7) // 8
    posX, posY = (8.5 - p['wIn']) / 2, (11.0 - p['hIn']) / 2
    x, y = max(0, roundAway((posX - 0.2) * 300)), max(0, roundAway((posY - 0.475) * 300))
    out = bytearray(b'\x1b&l0O' + b'\x1b*p%dx%dY' % (x, y) + b'\x1b*t300R' + b'\x1b*r1A')
    if expanded:
        n, count = rowBytes, rows
    else:
        n, count = (rowBytes + 7) // 8 * 8, (rows + 63) // 64 * 64
    for r in range(count):
        out += b'\x1b*b%dW' % n + packRow(p['physical'][r] if r < rows else '', n)
    out += b'\x1b*rB' + b'\x1b&l0H'
    return bytes(out)


def main():
    if sys.argv[1] == 'expect':
        path, model, orient, storage, outPath = sys.argv[2:7]
        p = page(path, int(model), orient == '1')
        stream = (rasterStream if p['code'] == 100 else bandStream)(p, storage == 'expanded')
        open(outPath, 'wb').write(stream)
    elif sys.argv[1] == 'cancelled':
        printed, expected = open(sys.argv[2], 'rb').read(), open(sys.argv[3], 'rb').read()
        end = int(sys.argv[4])
        body = printed[:-end] if end else printed
        ok = (len(printed) < len(expected) and printed.endswith(expected[-end:]) and
              expected.startswith(body) and len(body) > 0)
        print('yes' if ok else 'no')


main()
