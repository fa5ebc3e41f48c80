"""The Spectrogram page run headless through `nevoscan-probe page Spectrogram` against
scipy.signal.spectrogram on the external recordings: the page analyses the first four launch
channels, its dB grids equal SciPy's with the module's parameters (the same transcription as the
engine's own check: segments of W / 24 s held to 0.5 ... 4 s, an even length, FFT length the next
power of two, the requested overlap, at most 400 segments, a symmetric Hann window, each segment's
mean removed, one-sided density, 80 Hz ceiling), and its texts say so ("80.0" as the stored
ceiling). The heat map PNGs the page draws carry, at every cell's visible middle away from the grid
lines, the five-stop colour map of the cell's power normalised to the channel's own range."""
import math
import os
import tempfile

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
Image = oracle.require("PIL.Image")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
failures = oracle.Failures()
checked = []

STOPS = [(0.0, 0.27, 0.0, 0.33), (0.35, 0.19, 0.41, 0.56), (0.6, 0.13, 0.57, 0.55), (0.8, 0.37, 0.79, 0.38),
         (1.0, 0.99, 0.91, 0.15)]


def colour(v):
    if math.isnan(v):
        return STOPS[4][1:]
    v = min(max(v, 0.0), 1.0)
    k = 0 if v <= 0.35 else 1 if v <= 0.6 else 2 if v <= 0.8 else 3
    lo, hi = STOPS[k], STOPS[k + 1]
    t = (v - lo[0]) / max(hi[0] - lo[0], 1e-9)
    return tuple(lo[c] + t * (hi[c] - lo[c]) for c in (1, 2, 3))


def frequency_ticks(start, end, fraction):
    ticks = [start]
    gap = (end - start) * max(fraction, 0.08)
    for v in (1, 2, 5, 10, 20, 30, 40, 50, 60, 80, 100, 150, 200, 300, 400, 500, 600, 800, 1000, 1500, 2000, 3000,
              4000, 5000, 8000):
        if start + 1e-9 < v < end - 1e-9 and gap <= end - v and gap <= v - ticks[-1]:
            ticks.append(v)
    ticks.append(end)
    return ticks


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


def reference(x, fs, length, nfft, hop):
    window = signal.windows.hann(length, sym=True)
    if hop <= length:
        f, t, sxx = signal.spectrogram(x, fs=fs, window=window, nperseg=length, noverlap=length - hop, nfft=nfft,
                                       detrend="constant", scaling="density", mode="psd")
        return f, t, sxx.T
    starts = np.arange(0, len(x) - length + 1, hop)
    segments = np.stack([x[s:s + length] for s in starts])
    f, pxx = signal.periodogram(segments, fs=fs, window=window, nfft=nfft, detrend="constant", scaling="density",
                                axis=-1)
    return f, (starts + length / 2) / fs, pxx


def check_png(case, path, result, plot):
    pixels = np.asarray(Image.open(path).convert("RGB"), dtype=float)
    times, freqs, grid = result["times"], result["frequencies"], result["powerDB"]
    cw, ch = plot["width"] / len(times), plot["height"] / len(freqs)
    bottom = plot["y"] + plot["height"]
    lines = [bottom - (f - freqs[0]) / (freqs[-1] - freqs[0]) * plot["height"]
             for f in frequency_ticks(freqs[0], freqs[-1], 14 / plot["height"])[1:-1]]
    span = max(result["maxDB"] - result["minDB"], 1e-6)
    sampled = 0
    for i in range(len(times)):
        left, right = plot["x"] + cw * i, plot["x"] + cw * (i + 1)
        for j in range(len(freqs)):
            # The upper neighbour reaches 0.75 points down into the cell.
            top, low = bottom - ch * (j + 1) + 0.75, bottom - ch * j
            px, py = math.floor((left + right) / 2), math.floor((top + low) / 2)
            if px < left or px + 1 > right or py < top or py + 1 > low:
                continue
            if any(py - 1.5 < y < py + 2.5 for y in lines):
                continue
            want = np.round(np.array(colour((grid[i][j] - result["minDB"]) / span)) * 255)
            failures.within(f"{case} cell {i},{j}", pixels[py, px], want, 1.0)
            sampled += 1
    failures.check(f"{case} cells sampled", sampled >= len(times) * len(freqs) // 4, f"only {sampled}")


def check(name, path, start, duration, png):
    traces = oracle.reply(PROBE, "samples", path, start, duration)["traces"]
    with tempfile.TemporaryDirectory() as folder:
        args = ["page", "Spectrogram", path, start, duration] + ([f"--heatmaps={folder}"] if png else [])
        reply = oracle.reply(PROBE, *args)
        case = f"{name} {start}+{duration} s"
        analysis = reply.get("analysis")
        if not failures.check(case, analysis is not None, f"no result: {reply.get('inlineWarnings')}"):
            return
        signal_channels = [t["channelIndex"] for t in traces]
        failures.equal(f"{case} preselection", reply["selectedChannels"], sorted(signal_channels[:4]))
        failures.equal(f"{case} settings", reply["figureSettings"],
                       {"colorScale": "saved per-channel minDB/maxDB", "frequencyCeilingHz": "80.0"})
        rows = dict(reply["parameters"])
        failures.equal(f"{case} ceiling row", rows.get("Requested max frequency"), "80 Hz")
        failures.equal(f"{case} overlap row", rows.get("Requested overlap"), "50%")
        results = {r["channelIndex"]: r for r in analysis["channelResults"]}
        for trace in traces:
            if trace["channelIndex"] not in results:
                continue
            result = results[trace["channelIndex"]]
            label = f"{case} {trace['label']}"
            x = np.asarray(trace["samples"], dtype=float)
            fs = trace["sampleRate"]
            length, nfft, hop = geometry(len(x), fs, duration)
            f, t, pxx = reference(oracle.exact_mean_removed(x), fs, length, nfft, hop)
            keep = f <= min(80.0, fs / 2) + 1e-9
            failures.close(f"{label} frequencies", result["frequencies"], f[keep], rtol=1e-12)
            failures.close(f"{label} times", result["times"], trace["startTime"] + t, rtol=1e-12, atol=1e-9)
            density = np.maximum(pxx[:, keep], 1e-18)
            tolerance = oracle.density_tolerance(x, signal.windows.hann(length, sym=True), nfft, fs, density)
            if not failures.within(f"{label} density", 10 ** (np.asarray(result["powerDB"]) / 10), density,
                                   tolerance):
                continue
            checked.append(label)
            if png:
                plot = reply["heatmapPlots"][str(trace["channelIndex"])]
                check_png(label, os.path.join(folder, f"{trace['channelIndex']}.png"), result, plot)


WINDOWS = {
    "test_generator.edf": [(0, 600, False), (20, 4, True)],
    "test_generator.bdf": [(0, 30, False), (2.5, 4, True)],
    "Newtest17-256.bdf": [(0, 60, False), (10, 4, True)],
    "test_utf8.edf": [(30, 120, False)],
}
for name in oracle.external_recordings():
    recording = oracle.require_external(name)
    for start, duration, png in WINDOWS.get(name, [(0, 30, False)]):
        check(name, recording, start, duration, png)

failures.finish(f"ok: {len(checked)} page spectrograms")
