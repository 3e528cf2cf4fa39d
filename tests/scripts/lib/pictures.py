# Reads screen shots (PNG) and netpbm pictures for the script tests and answers questions about them.
import struct
import subprocess
import sys
import zlib


def plainArea(w, h, empty):
    """The columns x1..x2 and rows y1..y2 of the plain area of EMPTY around its
    centre: as far as the centre's colour reaches along the middle row and column."""
    cx, cy = w // 2, h // 2
    at = lambda x, y: empty[y][x * 3:x * 3 + 3]
    ground = at(cx, cy)
    x1, x2, y1, y2 = cx, cx, cy, cy
    while x1 > 0 and at(x1 - 1, cy) == ground: x1 -= 1
    while x2 < w - 1 and at(x2 + 1, cy) == ground: x2 += 1
    while y1 > 0 and at(cx, y1 - 1) == ground: y1 -= 1
    while y2 < h - 1 and at(cx, y2 + 1) == ground: y2 += 1
    return x1, x2, y1, y2


def readPng(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ' is not a PNG')
    pos, idat, width, height, channels = 8, b'', 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ': only 8-bit RGB or RGBA shots are read')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 4:
            line = bytearray(v for k, v in enumerate(line) if k % 4 != 3)
        rows.append(bytes(line))
    return width, height, rows


def readPpm(path):
    return parsePpm(open(path, 'rb').read(), path)


def parsePpm(data, path):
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
        raise ValueError(path + ' is not an 8-bit PPM')
    width, height = int(fields[1]), int(fields[2])
    pos += 1
    stride = width * 3
    return width, height, [data[pos + y * stride:pos + (y + 1) * stride] for y in range(height)]


def readPicture(path):
    with open(path, 'rb') as f:
        magic = f.read(2)
    if magic == b'P6':
        return readPpm(path)
    # netpbm's converter decodes far faster than the pure-Python reader.
    try:
        ppm = subprocess.run(['pngtopnm', path], capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return readPng(path)
    return parsePpm(ppm, path)


def region(rows, x1, y1, x2, y2):
    return [row[x1 * 3:(x2 + 1) * 3] for row in rows[y1:y2 + 1]]


def colours(rows):
    found = set()
    for row in rows:
        for x in range(0, len(row), 3):
            found.add(row[x:x + 3])
    return found


def findPicture(big, small):
    """Top-left corner where the picture small appears in big, or None."""
    bw, bh, brows = big
    sw, sh, srows = small
    for oy in range(bh - sh + 1):
        start = 0
        while True:
            at = brows[oy].find(srows[0], start)
            if at < 0:
                break
            start = at + 1
            if at % 3:
                continue
            ox = at // 3
            if ox + sw <= bw and all(brows[oy + y][at:at + sw * 3] == srows[y] for y in range(sh)):
                return ox, oy
    return None


def writePpm(path, width, height, rows):
    with open(path, 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (width, height))
        f.write(b''.join(rows))


def luminance(rgb):
    return 77 * rgb[0] + 151 * rgb[1] + 28 * rgb[2]


# The colours a picture is reduced to in the 2- and 4-colour modes, by luminance.
MONO = [b'\x00\x00\x00', b'\xff\xff\xff']
CGA = [b'\x00\x00\x00', b'\x55\xff\xff', b'\xff\x55\xff', b'\xff\xff\xff']


def mapDown(rows, family):
    out = []
    for row in rows:
        line = bytearray()
        for x in range(0, len(row), 3):
            y = luminance(row[x:x + 3])
            line += MONO[int(y >= 32768)] if family == 'mono' else CGA[y // 16384]
        out.append(bytes(line))
    return out


def main(argv):
    cmd, args = argv[1], argv[2:]
    if cmd == 'size':
        w, h, _ = readPicture(args[0])
        print(f'{w}x{h}')
    elif cmd == 'pixel':
        _, _, rows = readPicture(args[0])
        x, y = int(args[1]), int(args[2])
        print(' '.join(str(v) for v in rows[y][x * 3:x * 3 + 3]))
    elif cmd == 'colours':
        # colours FILE x1 y1 x2 y2: how many different colours the rectangle holds
        _, _, rows = readPicture(args[0])
        print(len(colours(region(rows, *map(int, args[1:5])))))
    elif cmd == 'same':
        # same A B x1 y1 x2 y2: whether the rectangle is equal in both pictures
        a, b = readPicture(args[0])[2], readPicture(args[1])[2]
        box = list(map(int, args[2:6]))
        print('yes' if region(a, *box) == region(b, *box) else 'no')
    elif cmd == 'find':
        # find BIG SMALL: where SMALL appears pixel for pixel in BIG ("none" if nowhere)
        at = findPicture(readPicture(args[0]), readPicture(args[1]))
        print('none' if at is None else f'{at[0]} {at[1]}')
    elif cmd == 'diffbox':
        # diffbox A B [x1 y1 x2 y2]: the smallest rectangle holding every pixel that
        # differs between A and B (inside the rectangle given), "none" if none does
        w, h, a = readPicture(args[0])
        b = readPicture(args[1])[2]
        x1, y1, x2, y2 = map(int, args[2:6]) if len(args) >= 6 else (0, 0, w - 1, h - 1)
        xs, ys = [], []
        for y in range(y1, y2 + 1):
            if a[y][x1 * 3:(x2 + 1) * 3] == b[y][x1 * 3:(x2 + 1) * 3]:
                continue
            for x in range(x1, x2 + 1):
                if a[y][x * 3:x * 3 + 3] != b[y][x * 3:x * 3 + 3]:
                    xs.append(x)
                    ys.append(y)
        print('none' if not xs else f'{min(xs)} {min(ys)} {max(xs)} {max(ys)}')
    elif cmd == 'equal':
        print('yes' if readPicture(args[0]) == readPicture(args[1]) else 'no')
    elif cmd == 'margins':
        # margins EMPTY LOADED: the free columns left and right of the picture and
        # the free rows above and below it, inside the plain view of EMPTY
        # around its centre; the picture is where LOADED differs from EMPTY
        # ("none" where they do not differ).
        w, h, empty = readPicture(args[0])
        loaded = readPicture(args[1])[2]
        x1, x2, y1, y2 = plainArea(w, h, empty)
        xs, ys = [], []
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                if loaded[y][x * 3:x * 3 + 3] != empty[y][x * 3:x * 3 + 3]:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            print('none')
        else:
            print(min(xs) - x1, x2 - max(xs), min(ys) - y1, y2 - max(ys))
    elif cmd == 'shift':
        # shift EMPTY BEFORE AFTER: by how many columns and rows the picture in the
        # view moved between BEFORE and AFTER ("none" if by no shift up to 64);
        # the view is the plain area of EMPTY around its centre, less a margin.
        w, h, empty = readPicture(args[0])
        before, after = readPicture(args[1])[2], readPicture(args[2])[2]
        x1, x2, y1, y2 = plainArea(w, h, empty)
        x1, y1, x2, y2 = x1 + 8, y1 + 8, x2 - 8 - 64, y2 - 8 - 64
        found = 'none'
        for dy in range(65):
            for dx in range(65):
                if all(after[y][x1 * 3:(x2 + 1) * 3] == before[y + dy][(x1 + dx) * 3:(x2 + dx + 1) * 3]
                       for y in range(y1, y2 + 1)):
                    found = f'{dx} {dy}'
                    break
            if found != 'none':
                break
        print(found)
    elif cmd == 'crop':
        # crop IN x1 y1 x2 y2 OUT: the rectangle as a picture of its own
        x1, y1, x2, y2 = map(int, args[1:5])
        writePpm(args[5], x2 - x1 + 1, y2 - y1 + 1, region(readPicture(args[0])[2], x1, y1, x2, y2))
    elif cmd == 'bars':
        # bars OUT WIDTH HEIGHT RRGGBB...: vertical bars of the colours, side by side
        width, height, cols = int(args[1]), int(args[2]), [bytes.fromhex(c) for c in args[3:]]
        row = b''.join(c * width for c in cols)
        writePpm(args[0], width * len(cols), height, [row] * height)
    elif cmd == 'noise':
        # noise OUT WIDTH HEIGHT SEED RRGGBB...: every pixel one of the colours, at
        # random (the same picture for the same seed)
        import random
        width, height, rng = int(args[1]), int(args[2]), random.Random(int(args[3]))
        cols = [bytes.fromhex(c) for c in args[4:]]
        writePpm(args[0], width, height,
                 [b''.join(rng.choice(cols) for _ in range(width)) for _ in range(height)])
    elif cmd == 'mapdown':
        # mapdown IN mono|cga OUT: the picture as the 2- or 4-colour modes show it
        w, h, rows = readPicture(args[0])
        writePpm(args[2], w, h, mapDown(rows, args[1]))
    else:
        raise SystemExit('unknown command ' + cmd)


if __name__ == '__main__':
    main(sys.argv)
