"""The Recording Overview of `nevoscan-probe overview` against a NumPy/SciPy transcription on every
external recording and on EDF+D fixtures: windows of about two seconds (a power of two) every half
window inside each recorded stretch, a symmetric Hann taper, each window's own mean removed,
one-sided density (scipy.signal.spectrogram), every window added to the time column holding its
centre, the column mean stored as float32; summary rows the mean of their members; colour bounds
the 5th and 95th percentiles (NumPy's linear rule) of the float32 dB values of filled columns."""
import base64
import math
import os
import tempfile

import edf_fixtures
import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
checked = []


def window_samples(fs):
    target = min(max(math.floor(2 * fs + 0.5), 64), 16384)
    w = 64
    while w < target:
        w *= 2
    return w


def sample_count(t, fs):
    x = t * fs
    r = round(x)
    return int(r) if abs(x - r) <= 4 * np.spacing(max(abs(r), 1.0)) else int(math.ceil(x))


def grid_of(record):
    raw = base64.b64decode(record["power"])
    return np.frombuffer(raw, dtype="<f4")


def percentile(values, p):
    return float(np.percentile(np.asarray(values, dtype=np.float64), p)) if len(values) else None


def transcription(record, stretches, traces, low, high):
    """The grid and bounds from the stretches [(first sample, samples per channel)] and the traces
    of each stretch."""
    p = record["parameters"]
    fs, start, duration = p["sampleRate"], p["startTime"], p["duration"]
    w = window_samples(fs)
    hop = w // 2
    lowest = math.ceil(low * w / fs - 1e-9)
    highest = min(w // 2, math.floor(min(fs / 2, high) * w / fs + 1e-9))
    nbins = highest - lowest + 1
    rows = record["rows"]
    max_columns = min(3_000_000 // (len(rows) * nbins), 1200)
    per_column = max(2, math.ceil(duration / (hop / fs * max_columns) - 1e-9))
    column_seconds = hop * per_column / fs
    columns = min(max_columns, max(1, math.ceil(duration / column_seconds - 1e-9)))
    channels = [r for r in rows if r["kind"] == "channel"]
    sums = np.zeros((len(channels), columns, nbins))
    counts = np.zeros(columns, dtype=int)
    window = signal.windows.hann(w, sym=True)
    for (first, n), stretch in zip(stretches, traces):
        if n < w:
            continue
        starts = np.arange(0, n - w + 1, hop)
        centre = (first + starts + w // 2) / fs
        column = np.clip(np.floor((centre - start) / column_seconds), 0, columns - 1).astype(int)
        np.add.at(counts, column, 1)
        for t, x in enumerate(stretch):
            f, _, sxx = signal.spectrogram(x[:starts[-1] + w], fs=fs, window=window, nperseg=w, noverlap=w - hop,
                                           nfft=w, detrend="constant", scaling="density", mode="psd")
            assert sxx.shape[1] == len(starts)
            for k, c in enumerate(column):
                sums[t, c] += sxx[lowest:highest + 1, k]
    filled = counts > 0
    mean = np.zeros_like(sums)
    mean[:, filled] = sums[:, filled] / counts[filled][None, :, None]
    expected = []
    for r in rows:
        if r["kind"] == "channel":
            expected.append(mean[[c["id"] for c in channels].index(r["id"])])
        else:
            members = [i for i, c in enumerate(channels) if c["label"] in r["memberLabels"]]
            expected.append(mean[members].mean(axis=0))
    grid = np.stack(expected).astype(np.float32)
    freqs = fs * np.arange(lowest, highest + 1) / w
    return grid, freqs, counts, column_seconds


def check(name, path, stretches_of, low=0.5, high=30):
    code, record = oracle.run(PROBE, "overview", path, low, high, exit_codes=(0, 2))
    if code == 2:
        failures.add(f"{name}: refused: {record['error']}")
        return
    rows = record["rows"]
    channels = [r for r in rows if r["kind"] == "channel"]
    stretches, traces = stretches_of(record, [c["channelIndex"] for c in channels])
    grid, freqs, counts, column_seconds = transcription(record, stretches, traces, low, high)
    ours = grid_of(record)
    case = f"{name} {low}-{high} Hz"
    if not failures.equal(f"{case} grid size", ours.size, grid.size):
        return
    ours = ours.reshape(grid.shape)
    checked.append(case)
    failures.close(f"{case} frequencies", record["frequencies"], freqs, rtol=1e-12)
    failures.equal(f"{case} window counts", [c["windowCount"] for c in record["columns"]], counts.tolist())
    failures.close(f"{case} column length", record["parameters"]["columnSeconds"], column_seconds, rtol=1e-12)
    scale = max(float(grid.max()), 1e-30)
    failures.close(f"{case} grid", ours, grid, rtol=1e-6, atol=1e-9 * scale)
    empty = counts == 0
    failures.check(f"{case} empty columns", not ours[:, empty].any(), "an empty column holds power")
    db = (10 * np.log10(np.maximum(ours[:, ~empty].astype(np.float64), 1e-18))).astype(np.float32)
    for i, r in enumerate(rows):
        failures.close(f"{case} {r['label']} bounds", [r["lowerDB"], r["upperDB"]],
                       [percentile(db[i].ravel(), 5), percentile(db[i].ravel(), 95)], rtol=1e-6, atol=1e-4)
    failures.close(f"{case} shared bounds", [record["sharedLowerDB"], record["sharedUpperDB"]],
                   [percentile(db.ravel(), 5), percentile(db.ravel(), 95)], rtol=1e-6, atol=1e-4)


def continuous(path):
    def stretches_of(record, indexes):
        duration = record["parameters"]["duration"]
        reply = oracle.reply(PROBE, "samples", path, 0, duration, *indexes)
        by_index = {t["channelIndex"]: np.asarray(t["samples"], dtype=float) for t in reply["traces"]}
        x = [by_index[i] for i in indexes]
        return [(0, len(x[0]))], [x]
    return stretches_of


def segmented(path, segments):
    """segments: (start seconds, duration seconds) of each recorded stretch."""
    def stretches_of(record, indexes):
        fs = record["parameters"]["sampleRate"]
        stretches, traces = [], []
        for start, duration in segments:
            reply = oracle.reply(PROBE, "samples", path, start, duration, *indexes)
            by_index = {t["channelIndex"]: t for t in reply["traces"]}
            x = [np.asarray(by_index[i]["samples"], dtype=float) for i in indexes]
            first = by_index[indexes[0]]["firstSampleIndex"]
            failures.equal(f"segment at {start} s first sample", first, round(fs * start))
            stretches.append((first, len(x[0])))
            traces.append(x)
        return stretches, traces
    return stretches_of


if oracle.has_external():
    for name in oracle.external_recordings():
        path = oracle.require_external(name)
        check(name, path, continuous(path))
        check(name, path, continuous(path), 1, 200)

with tempfile.TemporaryDirectory(prefix="nevoscan-overview-") as tmp:
    rng = np.random.default_rng(7)

    def values(seed, hz):
        noise = np.random.default_rng(seed).integers(-400, 400, size=40 * 256)
        return lambda k, j: int(3000 * math.sin(2 * math.pi * hz * (k * 256 + j) / 256) + noise[k * 256 + j])

    signals = [edf_fixtures.Signal(label, 256, values=values(i, hz))
               for i, (label, hz) in enumerate([("Fp1", 6), ("LA1", 10.5), ("X", 21)])]
    signals.append(edf_fixtures.annotation_signal())
    # Two gaps: records 0-14 at 0 s, 15-29 at 20 s, 30-39 at 47.5 s (records of 1 s).
    onsets = [k for k in range(15)] + [20 + k for k in range(15)] + [47.5 + k for k in range(10)]
    path = edf_fixtures.write(os.path.join(tmp, "gaps.edf"), signals, onsets=onsets, reserved="EDF+D")
    check("EDF+D two gaps", path, segmented(path, [(0, 15), (20, 15), (47.5, 10)]))
    # A stretch shorter than one window between two long ones.
    onsets = [k for k in range(20)] + [25] + [30 + k for k in range(19)]
    path = edf_fixtures.write(os.path.join(tmp, "short.edf"), signals, onsets=onsets, reserved="EDF+D")
    check("EDF+D short stretch", path, segmented(path, [(0, 20), (25, 1), (30, 19)]))

failures.finish(f"ok: {len(checked)} overviews")
