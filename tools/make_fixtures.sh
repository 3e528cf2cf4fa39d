#!/usr/bin/env bash
# Writes small test pictures in the PCX variants other programs produce
# (netpbm's ppmtopcx, ImageMagick), with their source PPM beside each, into $1.
set -euo pipefail
out="${1:?usage: make_fixtures.sh OUTDIR}"
mkdir -p "$out"
cd "$out"

# Source pictures: a deterministic pattern of exactly N colours (RGB picked so
# the colours stay distinct after any quantising), width x height.
python3 - <<'PY'
def ppm(name, w, h, colours, pattern):
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            rows += bytes(colours[pattern(x, y) % len(colours)])
    with open(name, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h) + bytes(rows))

ega = [(0,0,0),(0,0,170),(0,170,0),(0,170,170),(170,0,0),(170,0,170),(170,85,0),(170,170,170),
       (85,85,85),(85,85,255),(85,255,85),(85,255,255),(255,85,85),(255,85,255),(255,255,85),(255,255,255)]
ppm("mono.ppm", 101, 37, [(0,0,0),(255,255,255)], lambda x, y: (x // 3 + y // 2) % 2)
ppm("four.ppm", 70, 21, [(0,0,0),(255,0,0),(0,0,255),(255,255,255)], lambda x, y: (x // 5 + y) % 4)
ppm("sixteen.ppm", 64, 40, ega, lambda x, y: (x // 4 + (y // 5) * 3) % 16)
ramp = [((i * 37) % 256, (i * 91) % 256, i) for i in range(200)]
ppm("many.ppm", 50, 30, ramp, lambda x, y: (x * 7 + y * 13) % 200)
wide = [(i, 255 - i, (i * 5) % 256) for i in range(256)]
ppm("wide.ppm", 2600, 3, wide, lambda x, y: (x + y * 11) % 256)
PY

ppmtopcx mono.ppm > mono.pcx 2>/dev/null                     # 1 bit, 1 plane
ppmtopcx four.ppm > four_planes.pcx 2>/dev/null              # 1 bit, 2 planes
ppmtopcx -packed four.ppm > four_packed.pcx 2>/dev/null      # 2 bits, 1 plane
ppmtopcx sixteen.ppm > sixteen.pcx 2>/dev/null               # 1 bit, 4 planes
ppmtopcx -8bit sixteen.ppm > sixteen_8bit.pcx 2>/dev/null    # 8 bits, 1 plane
ppmtopcx many.ppm > many.pcx 2>/dev/null                     # 8 bits with its palette block
ppmtopcx -24bit many.ppm > true.pcx 2>/dev/null              # 8 bits, 3 planes
ppmtopcx wide.ppm > wide.pcx 2>/dev/null                     # lines longer than 2401 bytes
convert many.ppm -colors 200 PCX:many_im.pcx                 # ImageMagick's 256-colour file
convert sixteen.ppm -type palette PCX:sixteen_im.pcx         # 8 bits for 16 colours
convert mono.ppm -type bilevel PCX:true_im.pcx               # ImageMagick writes 24 bits here
