"""The compact module pages as `nevoscan-probe compact-figures --module` opens them over a library
holding an external recording, against the field's tools on the samples MNE reads from the same
file: the Time-Domain Signal Metrics table (RMS, peak to peak, variance, zero-crossing rate) against
NumPy over MNE's microvolts, its "Amplitude Range" figure as the SVG file draws it (each channel's
lowest and highest value beside its bar or marker) against NumPy's minimum and maximum, and the
Spectrogram page's cells against scipy.signal.spectrogram with
the module's parameters (segments of W / 24 s held to 0.5 ... 4 s, even, FFT length the next power
of two, 50% overlap, at most 400 segments, a symmetric Hann window, each segment's mean removed,
one-sided density, up to 80 Hz), its table's texts from those cells, and the figure files each page
writes (named by the anonymised id and the title; the subtitle is the scope line with the
analysis label)."""
import math
import os
import re
import tempfile

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
mne = oracle.require("mne")
PROBE = oracle.program("nevoscan-probe")
NAME = "Newtest17-256.bdf"
PATH = oracle.require_external(NAME)
failures = oracle.Failures()


def geometry(n, fs, duration):
    q = duration / 48
    seconds = min(2 * q, 4.0) if q > 0.05 and 2 * q > 0.5 else 0.5
    length = min(n, int(math.floor(fs * seconds + 0.5)))
    length = 16 if length < 16 else length - length % 2
    nfft = 1
    while nfft < length:
        nfft *= 2
    overlap = min(length - 1, int(math.floor(0.5 * length + 0.5)))
    hop = max(length - overlap, 1)
    if n > length and (n - length) // hop + 1 > 400:
        hop = math.ceil((n - length) / 399)
    return length, nfft, hop


def number(text):
    return float(text.split()[0])


raw = mne.io.read_raw_bdf(PATH, preload=True, verbose="error")
fs = raw.info["sfreq"]
eeg = [name for name in raw.ch_names if name != "Status"]
microvolts = raw.get_data(picks=eeg) * 1e6

with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "root")
    oracle.reply(PROBE, "import", PATH, root)
    pages = {}
    for module in ("Time-Domain Signal Metrics", "Spectrogram"):
        out = os.path.join(tmp, "out")
        pages[module] = page = oracle.reply(PROBE, "compact-figures", "--module", module, root, "0", out)
        stem = "QVR-" + page["subtitle"].split(" | ")[0][4:] + "-" + module.replace(" ", "-").replace("/", "-")
        stem = "-".join(part for part in stem.split("-") if part)
        for kind in ("png", "pdf", "svg"):
            failures.check(f"{module} {kind} name", page[kind].endswith(f"/{stem}/{stem}.{kind}"), page[kind])
            failures.check(f"{module} {kind} written", os.path.getsize(page[kind]) > 0)
        failures.check(f"{module} subtitle ends with the source", page["subtitle"].endswith(" | Original"),
                       page["subtitle"])

    # ---- time-domain: the table against NumPy over the window MNE reads ----
    page = pages["Time-Domain Signal Metrics"]
    start = int(round(page["start"] * fs))
    count = int(round(page["duration"] * fs))
    table = page["tables"][0]
    failures.equal("time-domain columns", table["columns"], ["RMS", "Peak to peak", "Variance", "Zero cross."])
    rows = {r["name"]: r["values"] for r in table["rows"]}
    failures.equal("time-domain rows", sorted(rows), sorted(eeg))
    for i, label in enumerate(eeg):
        if label not in rows:
            continue
        x = microvolts[i, start:start + count]
        mean = x.mean()
        rms = math.sqrt(float(np.mean(x * x)))
        p2p = float(x.max() - x.min())
        variance = float(np.mean((x - mean) ** 2))
        prev, cur = x[:-1], x[1:]
        crossings = np.count_nonzero(((prev < 0) & (cur >= 0)) | ((prev > 0) & (cur <= 0)))
        rate = crossings / (len(x) / fs)
        rms_text, p2p_text, variance_text, rate_text = rows[label]
        failures.check(f"{label} RMS", abs(number(rms_text) - rms) <= 0.05 + 1e-6 * rms, (rms_text, rms))
        failures.check(f"{label} peak to peak", abs(number(p2p_text) - p2p) <= 0.05 + 1e-6 * p2p, (p2p_text, p2p))
        digits = 0 if abs(variance) >= 100 else 1
        failures.check(f"{label} variance digits", len(variance_text.split(".")[1]) == digits if "." in variance_text
                       else digits == 0, variance_text)
        failures.check(f"{label} variance", abs(number(variance_text) - variance) <= 0.5 * 10 ** -digits +
                       1e-6 * variance, (variance_text, variance))
        failures.check(f"{label} zero crossings", rate_text.endswith(" /s") and abs(number(rate_text) - rate) <= 0.05 +
                       1e-9, (rate_text, rate))

    # ---- time-domain: the Amplitude Range figure of the SVG file against NumPy ----
    # Each row: the channel's name (the row-name ink), its lowest value (the lowest ink) and its
    # highest (the highest ink), in "%.0f" with a true minus sign; the figure is the page's last.
    with open(page["svg"], encoding="utf-8") as f:
        svg = f.read()
    figure = svg[svg.index(">Amplitude Range<"):]
    drawn = {}
    name = None
    for size, ink, text in re.findall(r'<text [^>]*font-size="([\d.]+)"[^>]*fill="(#[0-9a-f]{6})"[^>]*>([^<]*)</text>',
                                      figure):
        if ink == "#5b616d" and size == "11":
            name = text
            drawn[name] = {}
        elif name is not None and size == "10" and ink in ("#e0851a", "#2f6bff"):
            drawn[name]["lowest" if ink == "#e0851a" else "highest"] = float(text.replace("\u2212", "-"))
    shown = eeg[:24]
    failures.equal("amplitude range rows", list(drawn), shown)
    for i, label in enumerate(shown):
        x = microvolts[i, start:start + count]
        for key, value in (("lowest", float(x.min())), ("highest", float(x.max()))):
            text = drawn.get(label, {}).get(key)
            failures.check(f"{label} {key} drawn", text is not None and abs(text - value) <= 0.5 + 1e-6 * abs(value),
                           (text, value))

    # ---- spectrogram: the cells against scipy.signal.spectrogram ----
    page = pages["Spectrogram"]
    grids = page["spectrogram"]
    failures.equal("spectrogram figures", page["figures"], [g["label"] for g in grids])
    table = {r["name"]: r["values"] for r in page["tables"][0]["rows"]}
    start = int(round(page["start"] * fs))
    count = int(round(page["duration"] * fs))
    for grid in grids:
        label = grid["label"]
        x = microvolts[eeg.index(label), start:start + count]
        length, nfft, hop = geometry(len(x), fs, page["duration"])
        failures.equal(f"{label} segment", (grid["segmentLength"], grid["hop"]), (length, hop))
        window = signal.windows.hann(length, sym=True)
        f, t, sxx = signal.spectrogram(oracle.exact_mean_removed(x), fs=fs, window=window, nperseg=length,
                                       noverlap=length - hop, nfft=nfft, detrend="constant", scaling="density",
                                       mode="psd")
        keep = f <= min(80.0, fs / 2) + 1e-9
        failures.close(f"{label} frequencies", grid["frequencies"], f[keep], rtol=1e-12)
        failures.close(f"{label} times", grid["times"], page["start"] + t, rtol=1e-12, atol=1e-9)
        density = np.maximum(sxx.T[:, keep], 1e-18)
        tolerance = oracle.density_tolerance(x, window, nfft, fs, density)
        cells = np.asarray(grid["powerDB"])
        failures.within(f"{label} cells", 10 ** (cells / 10), density, tolerance)
        low, high = grid["minDB"], grid["maxDB"]
        failures.check(f"{label} colour range", low <= cells.min() + 1e-9 and cells.max() <= high + 1e-9, (low, high))
        values = table.get(label, ["", "", ""])
        failures.equal(f"{label} range", values[0], "0 to %d Hz" % math.floor(min(80.0, fs / 2) + 0.5))
        failures.equal(f"{label} resolution", values[1], "%.2f Hz" % (fs / nfft))
        failures.equal(f"{label} power", values[2], "%.0f to %.0f dB" % (low, high))

failures.finish("ok: compact module pages")
