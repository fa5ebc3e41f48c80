"""The compact power spectrum page's figures and tables (`nevoscan-probe compact-figures --module
"Power Spectral Analysis" ROOT N OUTDIR`) against NumPy on generated 3- and 9-channel recordings:
NumPy's own Welch estimate of the samples the fixture wrote (each segment's mean removed, a
symmetric Hann window, the page's segment length and overlap, one-sided density) gives the spectrum
the page published, its band powers (bin width times the sum of the bins in the band, gamma with
80 Hz), the "Band power by channel" cells ("%.1f", largest alpha first, stable), the peak table
(the band over half-open bands with gamma keeping 80 Hz, the density at the nearest bin), the band
ratios ("%.2f") and each view's figure list; the figure files open in Pillow (1800 px wide) and
Python's XML parser, and the Scalp Topography view writes none."""
import json
import math
import os
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import edf_fixtures
import oracle

np = oracle.require("numpy")
Image = oracle.require("PIL.Image")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

FS = 256
SECONDS = 30
BANDS = [("Infraslow", 0.016, 0.1), ("Delta", 0.5, 4), ("Theta", 4, 8), ("Alpha", 8, 13), ("Beta", 13, 30),
         ("Gamma", 30, 80)]
FIVE = ["Delta", "Theta", "Alpha", "Beta", "Gamma"]
RATIOS = [(("Theta",), ("Beta",)), (("Alpha",), ("Theta",)), (("Delta",), ("Alpha",)), (("Beta",), ("Alpha",)),
          (("Delta", "Theta"), ("Alpha", "Beta"))]
FIGURES = {"Full Spectrum Overview": ["PSD Curve", "Band Power Chart"],
           "Band Power Breakdown": ["Band Power Chart", None],
           "Peak Frequency Rhythm": ["Peak Frequency", "Peak Frequency Rhythm"],
           "Band Ratio Analysis": ["Band Ratio Chart"],
           "Scalp Topography": []}
LABELS9 = ["Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4", "O1"]


def digital_values(channel, count, seed):
    rng = oracle.SplitMix64(seed + channel)
    t = np.arange(count) / FS
    noise = np.array([(rng.next() % 2001) - 1000 for _ in range(count)], dtype=float)
    x = (900 + 150 * channel) * np.sin(2 * np.pi * (9 + channel % 4) * t) + 400 * np.sin(2 * np.pi * 3 * t + channel)
    x += 300 * np.sin(2 * np.pi * (20 + channel) * t) + noise
    return np.clip(np.round(x), -32768, 32767).astype(np.int16)


def fixture(path, labels, seed):
    signals, values = [], []
    for c, label in enumerate(labels):
        d = digital_values(c, FS * SECONDS, seed)
        values.append(d)
        signals.append(edf_fixtures.Signal(label, FS, values=d))
    edf_fixtures.write(path, signals, records=SECONDS)
    # µV: (d - dmin) * (pmax - pmin) / (dmax - dmin) + pmin
    return [(v.astype(float) + 32768) * 6400 / 65535 - 3200 for v in values]


def welch(x, length, overlap):
    window = 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(length) / (length - 1))
    step = length - overlap
    starts = range(0, len(x) - length + 1, step)
    acc = np.zeros(length // 2 + 1)
    for s in starts:
        seg = x[s:s + length] - np.mean(x[s:s + length])
        acc += np.abs(np.fft.rfft(seg * window)) ** 2
    psd = acc / len(starts) / (FS * np.sum(window ** 2))
    psd[1:-1] *= 2
    return np.fft.rfftfreq(length, 1 / FS), psd


def band_name(p):
    for name, lo, hi in BANDS:
        if lo <= p and (p < hi or (name == "Gamma" and p == hi)):
            return name
    return ""


def near(cell, value, digits):
    try:
        return abs(float(cell) - value) <= 0.5 * 10 ** -digits + 1e-9 * abs(value)
    except ValueError:
        return False


def check(case, out, samples):
    analysis = out["analysis"]
    results = analysis["channelResults"]
    failures.equal(f"{case} channels", [r["channelLabel"] for r in results], case_labels[case])
    powers = []
    for r, x in zip(results, samples):
        length, overlap = r["welchSegmentLengthSamples"], r["overlapSamples"]
        f, psd = welch(x - math.fsum(x) / len(x), length, overlap)
        failures.close(f"{case} {r['channelLabel']} frequencies", r["frequencies"], f, rtol=1e-12)
        failures.close(f"{case} {r['channelLabel']} density", r["powerSpectralDensity"], psd, rtol=1e-6,
                       atol=1e-9 * float(np.max(psd)))
        width = f[1] - f[0]
        bands = {}
        for name, lo, hi in BANDS:
            inside = (f >= lo) & ((f < hi) | ((f == hi) & (name == "Gamma")))
            bands[name] = width * float(np.sum(psd[inside]))
        powers.append(bands)

    tables = {v: {t["title"]: t for t in out["views"][v]["tables"]} for v in out["views"]}
    # Band power by channel: largest alpha first, stable; "%.1f".
    card = tables["Band Power Breakdown"]["Band power by channel"]
    order = sorted(range(len(results)), key=lambda i: -powers[i]["Alpha"])
    failures.equal(f"{case} band power order", [row["name"] for row in card["rows"]],
                   [results[i]["channelLabel"] for i in order])
    for row, i in zip(card["rows"], order):
        for cell, band in zip(row["values"], FIVE):
            failures.check(f"{case} {row['name']} {band}", near(cell, powers[i][band], 1), (cell, powers[i][band]))
    # Peak frequency: the band (gamma keeps 80 Hz) and the density at the nearest bin.
    for row, r in zip(tables["Peak Frequency Rhythm"]["Peak frequency"]["rows"], results):
        peak = r.get("peakFrequency")
        if peak is None:
            failures.equal(f"{case} {row['name']} peak", row["values"], ["Unavailable", "", "Unavailable"])
            continue
        f = np.asarray(r["frequencies"])
        k = int(np.argmin(np.abs(f - peak)))
        failures.equal(f"{case} {row['name']} peak text", row["values"][:2], ["%.1f Hz" % peak, band_name(peak)])
        failures.check(f"{case} {row['name']} peak power", near(row["values"][2], r["powerSpectralDensity"][k], 1),
                       row["values"])
    # Band ratios: "%.2f" of the NumPy band powers.
    for row, bands in zip(tables["Band Ratio Analysis"]["Band ratios"]["rows"], powers):
        for cell, (top, bottom) in zip(row["values"], RATIOS):
            value = sum(bands[b] for b in top) / sum(bands[b] for b in bottom)
            failures.check(f"{case} {row['name']} ratio {top}/{bottom}", near(cell, value, 2), (cell, value))
    # Figures per view and their files.
    for view, titles in FIGURES.items():
        ours = out["views"][view]["figures"]
        failures.equal(f"{case} {view} figure count", len(ours), len(titles))
        for got, want in zip(ours, titles):
            if want is not None:
                failures.equal(f"{case} {view} figure", got, want)
        files = out["views"][view]["files"]
        if not titles:
            failures.equal(f"{case} {view} files", files, {})
            continue
        png = Image.open(files["png"])
        failures.equal(f"{case} {view} png width", png.size[0], 1800)
        failures.equal(f"{case} {view} png height", png.size[1], math.ceil(out["views"][view]["height"] * 3))
        root = ET.parse(files["svg"]).getroot()
        failures.equal(f"{case} {view} svg width", root.get("width"), "600")
        with open(files["pdf"], "rb") as pdf:
            failures.check(f"{case} {view} pdf", pdf.read(5) == b"%PDF-")
        failures.check(f"{case} {view} stem", os.path.basename(files["svg"]).startswith("QVR-"), files["svg"])


case_labels = {"3 channels": ["Fz", "Cz", "Pz"], "9 channels": LABELS9}

with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "Documents")
    os.makedirs(root)
    samples = {}
    for n, (case, labels) in enumerate(case_labels.items()):
        path = os.path.join(tmp, f"fixture{n}.edf")
        samples[case] = fixture(path, labels, 7 + n)
        oracle.reply(PROBE, "import", path, root)
    library = oracle.reply(PROBE, "launch", root)["recordings"]
    failures.equal("library", len(library), 2)
    for n in range(2):
        out = oracle.reply(PROBE, "compact-figures", "--module", "Power Spectral Analysis", root, str(n),
                           os.path.join(tmp, f"out{n}"))
        labels = [r["channelLabel"] for r in out["analysis"]["channelResults"]]
        case = "3 channels" if len(labels) == 3 else "9 channels"
        check(case, out, samples[case])
failures.finish("compact power spectrum figures and tables equal NumPy")
