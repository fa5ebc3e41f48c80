"""The compact fixture page written as PNG, PDF and SVG by `nevoscan-probe compact-figures`, read
back by their users' readers: Pillow opens the PNG (1800 px wide, three pixels a point), Python's
XML parser reads the SVG (the root's size and view box, light colours, no final line feed) and the
heat map picture embedded in it is decoded by Pillow: its rows run bottom-up and every pixel is the
sample colour scale of its value, computed here."""
import base64
import io
import math
import re
import tempfile
import xml.etree.ElementTree as ET

import oracle

Image = oracle.require("PIL.Image")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
check = failures.check
SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"


def sample_colour(v):
    return (0.12 + 0.85 * v * v, 0.16 + 0.74 * v, 0.42 + 0.2 * math.sin(3.14159 * v))


def half_away(x):
    return math.floor(x + 0.5)


with tempfile.TemporaryDirectory() as tmp:
    out = oracle.reply(PROBE, "compact-figures", tmp)
    height = out["height"]
    for kind in ("png", "pdf", "svg"):
        check(f"{kind} file name", out[kind].endswith(f"/Sample-recording/Sample-recording.{kind}"), out[kind])

    png = Image.open(out["png"])
    check("png width", png.size[0] == 1800, png.size)
    check("png height", png.size[1] == math.ceil(height * 3), (png.size, height))

    with open(out["pdf"], "rb") as f:
        pdf = f.read()
    check("pdf is one page", pdf.startswith(b"%PDF") and re.search(rb"/Count 1\b", pdf) is not None)

    with open(out["svg"], "rb") as f:
        raw = f.read()
    check("svg has no final line feed", not raw.endswith(b"\n"))
    root = ET.fromstring(raw.decode("utf-8"))
    check("svg root", root.tag == SVG + "svg")
    check("svg size", root.get("width") == "600" and float(root.get("height")) == height, root.attrib)
    check("svg view box", root.get("viewBox") == f"0 0 600 {root.get('height')}", root.get("viewBox"))
    fills = set(re.findall(r'(?:fill|stroke|stop-color)="(#[0-9a-f]{6})"', raw.decode("utf-8")))
    check("svg light grid present", "#eef0f4" in fills)
    check("svg dark grid absent", "#343438" not in fills)
    check("svg dark ink absent", "#f2f3f5" not in fills)

    images = [e for e in root.iter(SVG + "image")]
    check("one picture", len(images) == 1, len(images))
    picture = images[0]
    check("picture is pixelated", picture.get("image-rendering") == "optimizeSpeed")
    data = picture.get(XLINK)
    check("picture is png data", data.startswith("data:image/png;base64,"))
    heat = Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGBA")
    rows, columns = 64, 240
    check("picture size", heat.size == (columns, rows), heat.size)
    worst = 0
    for r in range(rows):
        for c in range(0, columns, 7):
            v = 0.5 + 0.5 * math.sin(r * 0.15) * math.cos(c * 0.05)
            want = tuple(half_away(min(max(x, 0), 1) * 255) for x in sample_colour(min(max(v, 0), 1)))
            got = heat.getpixel((c, rows - 1 - r))  # the first row of values is the bottom line
            worst = max(worst, max(abs(a - b) for a, b in zip(got[:3], want)))
            if got[3] != 255:
                worst = 999
    check("picture pixels", worst <= 1, worst)

failures.finish()
