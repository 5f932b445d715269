#!/usr/bin/env python3
"""contrast.py SHOT.ppm TEXT_RATIO PART_RATIO NAME=KIND:X,Y,W,H ...

Measures, on a screenshot (binary PPM) of one window's client area, how well each named rectangle reads:
the contrast ratio (relative luminance, as WCAG defines it) between what lies behind, the rectangle's
median luminance, and its ink, the INK_PIXELS-th pixel farthest from that. A rectangle of KIND "text"
must reach TEXT_RATIO, one of KIND "part" (a frame, a ring) PART_RATIO, so that no control is a block
of one colour. Prints one line per rectangle and exits 1 when any falls short.
"""
import sys

# A few stray pixels of another colour are no readable text: the ink must cover at least this many.
INK_PIXELS = 8


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maximum != 255:
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    return width, height, data[pos + 1 : pos + 1 + width * height * 3]


def channel(value):
    c = value / 255.0
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4


LUMINANCE = [channel(v) for v in range(256)]


def luminance(r, g, b):
    return 0.2126 * LUMINANCE[r] + 0.7152 * LUMINANCE[g] + 0.0722 * LUMINANCE[b]


def ratio(a, b):
    light, dark = max(a, b), min(a, b)
    return (light + 0.05) / (dark + 0.05)


def measure(image, x, y, w, h):
    width, height, pixels = image
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
        raise SystemExit(f"rectangle {x},{y},{w},{h} is not inside the {width}x{height} screenshot")
    values = []
    for row in range(y, y + h):
        start = (row * width + x) * 3
        line = pixels[start : start + w * 3]
        values.extend(luminance(line[i], line[i + 1], line[i + 2]) for i in range(0, len(line), 3))
    behind = sorted(values)[len(values) // 2]
    contrasts = sorted((ratio(v, behind) for v in values), reverse=True)
    return contrasts[min(INK_PIXELS, len(contrasts)) - 1]


def main(argv):
    if len(argv) < 5:
        raise SystemExit(__doc__)
    image = read_ppm(argv[1])
    wanted = {"text": float(argv[2]), "part": float(argv[3])}
    short = []
    for spec in argv[4:]:
        name, _, rest = spec.partition("=")
        kind, _, rect = rest.partition(":")
        x, y, w, h = (int(v) for v in rect.split(","))
        value = measure(image, x, y, w, h)
        enough = value >= wanted[kind]
        print(f"{name} ({kind}): {value:.2f}:1{'' if enough else '  < ' + str(wanted[kind])}")
        if not enough:
            short.append(name)
    if short:
        print("too little contrast: " + ", ".join(short))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
