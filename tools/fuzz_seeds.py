#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: valid inputs of every kind each
target reads, one directory a target (seeds-<target>) under OUTDIR.

usage: fuzz_seeds.py OUTDIR [FONTS.cpp]

PCX files come in every pixel format, version and palette kind, with short and
long lines; the reader's seeds also carry clip records, since that target reads
each input as a clip file too. FONTS.cpp is the generated stroked-font source,
whose font images seed the font target.
"""
import os
import re
import struct
import sys


def encode_line(line):
    out = bytearray()
    i = 0
    while i < len(line):
        v = line[i]
        n = 1
        while i + n < len(line) and line[i + n] == v and n < 63:
            n += 1
        if n > 1 or v >= 0xC0:
            out.append(0xC0 + n)
        out.append(v)
        i += n
    return bytes(out)


def pcx(bits, planes, width, height, version=5, palette="block", marker=12, mode=0, seed=1,
        bytes_per_line=None, cut=0):
    """A PCX file; palette: "block" (256 colours after the data), "none", "short"."""
    bpl = bytes_per_line or ((width * bits + 15) // 16) * 2
    colormap = bytes((i * 37 + seed) % 256 for i in range(48))
    head = struct.pack("<BBBBhhhhHH48sBBHH", 10, version, 1, bits, 0, 0, width - 1, height - 1,
                       72, 72, colormap, 0, planes, bpl, 1)
    filler = bytearray(58)
    filler[0] = mode   # the reader target picks its video mode from this byte
    data = bytearray(head + filler)
    state = seed
    for y in range(height):
        line = bytearray()
        for _ in range(bpl * planes):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            # Stretches of equal bytes and stretches of changing ones.
            line.append((y * 3) & 0xFF if (state >> 16) % 3 == 0 else (state >> 8) & 0xFF)
        data += encode_line(line)
    if cut:
        data = data[:-cut]
    if palette == "block":
        data.append(marker)
        data += bytes((i * 7) % 256 for i in range(768))
    elif palette == "short":
        data += bytes([12, 1, 2, 3])
    return bytes(data)


def clip_file(records):
    out = bytearray(struct.pack("<H", len(records)))
    for x1, y1, x2, y2, name in records:
        raw = name.encode()[:12]
        out += struct.pack("<hhhh", x1, y1, x2, y2) + bytes([len(raw)]) + raw.ljust(13, b"\0")
    return bytes(out)


def pcx_seeds():
    seeds = {}
    formats = [(1, 1), (1, 2), (1, 3), (1, 4), (2, 1), (2, 2), (8, 1), (8, 3), (4, 1)]
    for bits, planes in formats:
        for width in (1, 7, 9, 33, 640):
            height = 3 if width == 640 else 5
            seeds[f"b{bits}p{planes}w{width}"] = pcx(bits, planes, width, height, mode=width % 4,
                                                     seed=width + bits)
    seeds["long-8bit"] = pcx(8, 1, 2600, 2, mode=1)
    seeds["long-planes"] = pcx(1, 4, 5000, 2, mode=0)
    seeds["odd-width-8bit"] = pcx(8, 1, 49, 4, mode=0)
    seeds["wide-bytesperline"] = pcx(1, 1, 20, 4, bytes_per_line=40, mode=2)
    for version in (0, 2, 3, 4):
        seeds[f"version{version}-8bit"] = pcx(8, 1, 20, 4, version=version, palette="none", mode=version % 4)
        seeds[f"version{version}-16"] = pcx(1, 4, 20, 4, version=version, palette="none", mode=version % 4)
    seeds["palette-marker-0"] = pcx(8, 1, 16, 4, marker=0, mode=1)
    seeds["palette-short"] = pcx(8, 1, 16, 4, palette="short", mode=1)
    seeds["ends-early"] = pcx(1, 4, 64, 8, palette="none", cut=40, mode=0)
    return seeds


def write(dirname, seeds):
    os.makedirs(dirname, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(dirname, name), "wb") as f:
            f.write(data)


def main():
    out = sys.argv[1]
    fonts = sys.argv[2] if len(sys.argv) > 2 else None

    pictures = pcx_seeds()
    write(os.path.join(out, "seeds-fuzz_pcx_decode"), pictures)
    reader = dict(pictures)
    reader["clips"] = clip_file([(0, 0, 9, 9, "A"), (3, 4, 100, 50, "CLIP2")])
    reader["clips-full"] = clip_file([(i, i, i + 5, i + 7, f"C{i}") for i in range(30)])
    write(os.path.join(out, "seeds-fuzz_pcx"), reader)

    # family, bits a pixel, planes, width (2 bytes), BytesPerLine (2), buffer planes, format, line.
    rows = {}
    for family in range(4):
        for bits, planes, fmt in ((1, 4, 0), (1, 1, 1), (2, 1, 2), (8, 1, 3), (4, 1, 4)):
            width = 37
            bpl = (width * bits + 15) // 16 * 2
            line = bytes((i * 29 + family) % 256 for i in range(bpl * planes))
            head = bytes([family, bits, planes]) + struct.pack("<HH", width, bpl) + bytes([min(4, bits * planes) - 1, fmt])
            rows[f"f{family}-b{bits}p{planes}"] = head + line
    write(os.path.join(out, "seeds-fuzz_row_convert"), rows)

    write(os.path.join(out, "seeds-fuzz_script"), {
        "keys": b"key Alt+F\nkey Enter\nkey Tab\nkey Down\nkey 0x2E43\ntype PICTURE\nkey Esc\nkey y\n",
        "mouse": b"mouse 10 20\ndown left\nup left\nclick 100 200 right\nshift down\nshift up\nticks 18\n",
        "shot": b"# a comment\nshot out.png\nkey F10\nkey Ctrl+PgDn\nkey Kp4\n",
    })

    # Operations: 0 open page, 1 dot, 2 bitmap, 3 read a byte, 4 print, 5 status.
    pages = {}
    for printer in range(14):
        ops = bytes([0, printer, printer % 3, printer % 3, 80, 60])
        for i in range(40):
            ops += bytes([1]) + struct.pack("<hh", i * 7, i * 3) + bytes([1])
        ops += bytes([2, 16, 4, 2, 0xF0] + [0xAA] * 24) + struct.pack("<hh", 5, 5) + bytes([0])
        ops += bytes([3, 0, 0, 0, 0, 4, 0, 5])
        pages[f"printer{printer}"] = ops
    write(os.path.join(out, "seeds-fuzz_printer"), pages)

    # Mode, printer, port, width; then the error text, file name, path and a line,
    # and the message block's items, each ended by a 0 byte.
    texts = {}
    for mode in range(11):
        texts[f"mode{mode}"] = bytes([mode, 2, 1, 120]) + b"\0".join([
            b"Drive not ready", b"PICTURE", b"C:\\PICS\\", b"Loading ^F from ^P ^E",
            b"0O1C", b"^F has ^I colors.", b"You can view ^D colors.", b"Continue with load?"]) + b"\0"
    texts["progress"] = bytes([6, 40, 80, 200]) + b"\0".join([b"", b"A", b"C:\\", b"x", b"@", b"Loading file ^F"]) + b"\0"
    write(os.path.join(out, "seeds-fuzz_message_text"), texts)

    write(os.path.join(out, "seeds-fuzz_dos_paths"), {
        "file": b"C:\\PICS\\A.PCX", "pattern": b"C:\\*.PCX", "dots": b"C:\\PICS\\..\\B.PCX",
        "relative": b"PICS\\*.*", "drive": b"D:\\", "long": b"C:\\LONGNAME.TXT",
    })

    # Mode, depth, planeRowBytes, rows, window index, window and scroll position,
    # a pixel and a rectangle size.
    ops = {}
    for mode in range(6):
        ops[f"mode{mode}"] = bytes([mode, 4]) + struct.pack("<HH", 40, 120) + bytes([1]) + \
            struct.pack("<hhhhhhhh", 16, 8, 320, 100, 8, 4, 30, 20) + bytes([9])
    write(os.path.join(out, "seeds-fuzz_image_ops"), ops)

    # Width, capacity, then items as a length byte and that many characters.
    def items(*texts):
        return b"".join(bytes([len(t)]) + t for t in texts)
    write(os.path.join(out, "seeds-fuzz_format_text"), {
        "help": bytes([200, 120]) + items(b"Loading a picture", b"", b"Press\tF1 for help and Esc to leave it."),
        "narrow": bytes([10, 30]) + items(b"averyveryverylongword and short ones", b"~L~oad .PCX"),
    })

    # The printer model (0: found from the stream), then the stream: raster graphics
    # of a PCL page, 9-pin and 24-pin bit images, each with a form feed.
    esc = b"\x1b"
    write(os.path.join(out, "seeds-fuzz_prn_decode"), {
        "pcl": bytes([0]) + esc + b"E" + esc + b"*t300R" + esc + b"*r1A" +
               b"".join(esc + b"*b4W" + bytes([0xF0, 0x0F, 0xAA, 0x55]) for _ in range(8)) + esc + b"*rB\x0c",
        "ninepin": bytes([0]) + esc + b"@" + (esc + b"K\x08\x00" + bytes(range(1, 9)) + b"\r\n") * 4 + b"\x0c",
        "twentyfour": bytes([0]) + esc + b"@" + (esc + b"*\x27\x04\x00" + bytes(range(12)) + b"\r\n") * 4 + b"\x0c",
    })

    fontSeeds = {}
    if fonts and os.path.exists(fonts):
        text = open(fonts).read()
        for name, body in re.findall(r"uint8_t (\w+)\[\d+\] = \{([^}]*)\}", text):
            data = bytes(int(v, 0) for v in body.replace("\n", " ").split(",") if v.strip())
            fontSeeds[name] = bytes([8, 8]) + data
    write(os.path.join(out, "seeds-fuzz_stroked_font"), fontSeeds)

    # A target added without seeds of its own starts from nothing rather than failing.
    here = os.path.dirname(os.path.abspath(__file__))
    for name in os.listdir(os.path.join(here, "..", "tests", "fuzz")):
        if name.startswith("fuzz_") and name.endswith(".cpp"):
            os.makedirs(os.path.join(out, "seeds-" + name[:-4]), exist_ok=True)


if __name__ == "__main__":
    main()
