"""The compact recording page's preview against MNE-Python and NumPy: on a 120 s EDF file of
eight channels at 256 Hz (with a narrow spike in the first), the window loaded at the places 3,
100 and 118 s starts at 0, 94.8 and 110 s and holds the first five selected channels, equal to
MNE read_raw_edf + get_data × 1e6 over the same samples; and the polylines drawn from those traces
equal a NumPy transcription of the drawing rule (2nd to 98th percentile scale, every sample within
the point budget, else each run's lowest and highest in time order) within 1e-9."""
import os
import tempfile

import edf_fixtures
import oracle

np, mne = oracle.require("numpy", "mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
RATE, SECONDS, CHANNELS = 256, 120, 8
WIDTH, HEIGHT = 328.0, 88.0
LABELS = ["Fp1", "Fp2", "F3", "F4", "C3", "C4", "O1", "O2"]


def polylines(traces, start, seconds, width, height):
    out = []
    h = height / 5
    budget = 0.85 * h
    points = int(max(2 * width, 1))
    for i, t in enumerate(traces[:5]):
        x = np.asarray(t["samples"], dtype=float)
        n = x.size
        if n == 0:
            continue
        s = np.sort(x)
        lo, hi = s[n // 50], s[n - n // 50 - 1]
        step = max(n // points, 1)
        gain = budget / max(hi - lo, 1e-9)
        mid = (lo + hi) / 2
        centre = h * (i + 0.5)
        if step == 1:
            k = np.arange(n)
        else:
            picked = []
            for first in range(0, n, step):
                run = x[first:first + step]
                low = first + int(np.argmin(run))
                high = first + int(np.argmax(run))
                picked.append(min(low, high))
                if low != high:
                    picked.append(max(low, high))
            k = np.asarray(picked)
        xs = ((t["startTime"] + k / max(t["rate"], 1)) - start) / seconds * width
        ys = centre - gain * (x[k] - mid)
        out.append((i % 3, xs, ys))
    return out


with tempfile.TemporaryDirectory() as folder:
    rng = np.random.default_rng(7)
    n = RATE * SECONDS
    t = np.arange(n) / RATE
    signals = []
    for c in range(CHANNELS):
        values = 60 * np.sin(2 * np.pi * (4 + c) * t) + 10 * rng.standard_normal(n)
        if c == 0:
            values[100 * RATE + 17] = 2500  # one sample: it must be drawn
        digital = np.clip(np.round(values / 3200 * 32767), -32768, 32767).astype(np.int64)
        signals.append(edf_fixtures.Signal(LABELS[c], RATE, values=digital))
    path = edf_fixtures.write(os.path.join(folder, "preview.edf"), signals, records=SECONDS)
    raw = mne.io.read_raw_edf(path, preload=False, verbose="error")

    for place, start in [(3, 0.0), (100, 94.8), (118, 110.0)]:
        reply = oracle.reply(PROBE, "compact-preview", path, place, WIDTH, HEIGHT)
        failures.close(f"place {place}: start", [reply["start"]], [start], atol=1e-12)
        traces = reply["traces"]
        failures.equal(f"place {place}: channels", [tr["index"] for tr in traces], [0, 1, 2, 3, 4])
        first = int(round(start * RATE))
        theirs = raw.get_data(picks=list(range(5)), start=first, stop=first + 10 * RATE) * 1e6
        for i, tr in enumerate(traces):
            failures.equal(f"place {place} {tr['label']}: label", tr["label"], raw.ch_names[i])
            failures.close(f"place {place} {tr['label']}: samples", tr["samples"], theirs[i], rtol=1e-9, atol=1e-9)
        expected = polylines(traces, reply["start"], 10.0, WIDTH, HEIGHT)
        failures.equal(f"place {place}: polylines", len(reply["polylines"]), len(expected))
        for ours, (colour, xs, ys) in zip(reply["polylines"], expected):
            failures.equal(f"place {place}: colour", ours["colour"], colour)
            failures.close(f"place {place}: xs", ours["xs"], xs, rtol=1e-9, atol=1e-9)
            failures.close(f"place {place}: ys", ours["ys"], ys, rtol=1e-9, atol=1e-9)
        if place == 100:
            # The spike's sample is among the drawn points of the first trace.
            spike = (100 + 17 / RATE - reply["start"]) / 10 * WIDTH
            failures.check("spike drawn", np.any(np.abs(np.asarray(reply["polylines"][0]["xs"]) - spike) < 1e-9),
                           "the spike's sample is not drawn")

    # More samples than the budget: 2048 Hz over 10 s in a 100-pt drawing.
    fast = [edf_fixtures.Signal("Fast", 2048, values=np.clip(np.round(
        (100 * np.sin(np.arange(2048 * 20) * 0.01)) / 3200 * 32767), -32768, 32767).astype(np.int64))]
    fast_path = edf_fixtures.write(os.path.join(folder, "fast.edf"), fast, records=20)
    reply = oracle.reply(PROBE, "compact-preview", fast_path, 0, 100, 60)
    expected = polylines(reply["traces"], reply["start"], 10.0, 100, 60)
    failures.check("fast: runs", len(reply["polylines"][0]["xs"]) < 2048 * 10, len(reply["polylines"][0]["xs"]))
    failures.close("fast: xs", reply["polylines"][0]["xs"], expected[0][1], rtol=1e-9, atol=1e-9)
    failures.close("fast: ys", reply["polylines"][0]["ys"], expected[0][2], rtol=1e-9, atol=1e-9)

failures.finish()
