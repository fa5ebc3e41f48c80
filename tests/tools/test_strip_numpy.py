"""The activity strip of `nevoscan-probe strip` against a NumPy transcription on every external
recording and an EDF+D fixture: rows of up to six channels from at most four contiguous runs of the
signal channels, two columns per second up to 160, at most one second read around each column's
centre inside its segment, each channel's population standard deviation in microvolts, the row's
median as log10, levels between the 5th and 98th percentiles (linear) clipped to 0...1, 0.5 for
all cells when those percentiles are equal, no level where there is none."""
import math
import os
import tempfile

import edf_fixtures
import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
checked = []


def rows_of(n):
    rows = min(n, 4)
    out = []
    for i in range(rows):
        run = list(range(n * i // rows, n * (i + 1) // rows))
        if len(run) >= 7:
            run = [run[k * len(run) // 6] for k in range(6)]
        out.append(run)
    return out


def transcription(path, header, segments, duration):
    channels = [c for c in header["channels"] if not c["isAnnotationChannel"] and calibrated(c)]
    rows = [[channels[p] for p in run] for run in rows_of(len(channels))]
    columns = 0 if not (duration > 0 and math.isfinite(duration)) else int(min(max(math.floor(2 * duration), 1), 160))
    cells = np.full((len(rows), columns), np.nan)
    read = sorted({c["index"] for row in rows for c in row})
    width = duration / columns if columns else 0
    for c in range(columns):
        s, m = c * width, c * width + width / 2
        e = s + width
        seg = next(((a, d) for a, d in segments if a <= m < a + d), None)
        if not m < duration or seg is None:
            continue
        lower, upper = max(seg[0], s), min(duration, seg[0] + seg[1], e)
        h = min(upper - lower, 1.0)
        if not h > 0:
            continue
        start = min(upper - h, max(lower, m - h / 2))
        traces = oracle.reply(PROBE, "samples", path, repr(start), repr(h), *read)["traces"]
        value = {}
        for t in traces:
            x = np.asarray(t["samples"], dtype=float)
            x = x[np.isfinite(x)]
            if len(x) < 2:
                continue
            v = float(np.std(x))  # the samples probe gives microvolts for voltage units
            if math.isfinite(v):
                value[t["channelIndex"]] = v
        for r, row in enumerate(rows):
            vals = [value[ch["index"]] for ch in row if ch["index"] in value]
            if vals:
                med = float(np.median(vals))
                if med > 0:
                    cells[r, c] = math.log10(med)
    finite = np.sort(cells[np.isfinite(cells)])
    levels = np.full(cells.shape, np.nan)
    if finite.size:
        p5, p98 = np.percentile(finite, 5), np.percentile(finite, 98)
        ok = np.isfinite(cells)
        levels[ok] = np.clip((cells[ok] - p5) / (p98 - p5), 0, 1) if p98 - p5 > 1e-9 else 0.5
    return levels.astype(np.float32)


def calibrated(c):
    limit = 8388608 if c.get("bytesPerSample") == 3 else 32768
    return (math.isfinite(c["physicalMin"]) and math.isfinite(c["physicalMax"]) and c["physicalMin"] != c["physicalMax"]
            and c["digitalMin"] < c["digitalMax"] and -limit <= c["digitalMin"] and c["digitalMax"] <= limit - 1)


def check(name, path):
    header = oracle.reply(PROBE, "header", path)
    if "header" in header:
        header = header["header"]
    segments = header.get("discontinuousSegments")
    duration = (segments[-1]["startSeconds"] + segments[-1]["durationSeconds"] if segments
                else header["numberOfDataRecords"] * header["durationOfDataRecord"])
    spans = [(s["startSeconds"], s["durationSeconds"]) for s in segments] if segments else [(0, duration)]
    strip = oracle.reply(PROBE, "strip", path)
    expected = transcription(path, header, spans, duration)
    case = name
    if not failures.equal(f"{case} shape", (strip["rows"], strip["columns"]), expected.shape):
        return
    ours = np.array([np.nan if v is None else v for v in strip["levels"]], dtype=np.float32).reshape(expected.shape)
    failures.equal(f"{case} cells without level", np.isnan(ours).tolist(), np.isnan(expected).tolist())
    both = ~np.isnan(ours) & ~np.isnan(expected)
    failures.close(f"{case} levels", ours[both], expected[both], rtol=1e-5, atol=1e-6)
    checked.append(case)


if oracle.has_external():
    for name in oracle.external_recordings():
        check(name, oracle.require_external(name))

with tempfile.TemporaryDirectory(prefix="nevoscan-strip-") as tmp:
    def values(seed):
        noise = np.random.default_rng(seed).integers(-3000, 3000, size=60 * 128)
        return lambda k, j: int(noise[k * 128 + j] * (1 + k % 5) / 5)

    signals = [edf_fixtures.Signal(f"E{i}", 128, values=values(i)) for i in range(9)]
    signals.append(edf_fixtures.annotation_signal())
    onsets = list(range(20)) + [35 + k for k in range(40)]
    path = edf_fixtures.write(os.path.join(tmp, "gaps.edf"), signals, onsets=onsets, reserved="EDF+D")
    check("EDF+D nine channels", path)

failures.finish(f"ok: {len(checked)} strips")
