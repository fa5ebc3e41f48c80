"""The signal-quality scans against SciPy and NumPy. The bad-channel accumulator's measures
(flat runs, clipping, spread, Hann-tapered spectrum bands, line-noise ratios, correlation after an
FFT low-pass at 50 Hz, pair difference variances, robust z across channels) are recomputed with
numpy.fft and compared with the program's summary. The bad-stretch scan: the 1 Hz high-pass equals scipy.signal.butter
(order 2, bilinear with pre-warping) and the whole pipeline (lfilter from rest after the first
sample, median reference, log RMS per one-second window, robust z per channel, counts over 6, 5
and 4, merged stretches) is recomputed here and compared with the program's summary."""
import math

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-scans")
failures = oracle.Failures()


def run(request):
    return oracle.reply(PROBE, request=request)


def check_butterworth():
    for fc, fs in [(1, 256), (1, 250.4), (1, 2), (0.5, 1000), (40, 100), (1, 5000)]:
        ours = np.array(run({"operation": "butterworth", "cutoff": fc, "sampleRate": fs})["coefficients"])
        b, a = signal.butter(2, min(fc, 0.45 * fs), btype="highpass", fs=fs)
        ref = np.array([b[0], b[1], b[2], a[1], a[2]])
        err = np.max(np.abs(ours - ref))
        if err > 1e-12:
            failures.add(f"butterworth({fc}, {fs}): max error {err:g}")


def robust_z(values):
    finite = values[np.isfinite(values)]
    m = np.median(finite) if finite.size else 0.0
    dev = np.abs(values - m)
    dev = dev[np.isfinite(dev)]
    s = 1.4826 * (np.median(dev) if dev.size else 0.0)
    if not s > 1e-12:
        return np.zeros_like(values)
    return (values - m) / s


def reference_summary(rate, segments):
    b, a = signal.butter(2, min(1.0, 0.45 * rate), btype="highpass", fs=rate)
    wl = int(math.floor(rate + 0.5))
    wl = 2 if wl < 3 else wl
    loud, times = [], []
    for seg in segments:
        x = np.array(seg["channels"], dtype=float)
        y = signal.lfilter(b, a, x - x[:, :1], axis=1)
        y = y - np.median(y, axis=0, keepdims=True)
        n = y.shape[1]
        starts = list(range(0, n - wl + 1, wl))
        rest = n - len(starts) * wl
        bounds = [(s, s + wl) for s in starts]
        if rest > 0 and 2 * rest >= wl:
            bounds.append((len(starts) * wl, n))
        for lo, hi in bounds:
            rms = np.sqrt(np.mean(y[:, lo:hi] ** 2, axis=1))
            loud.append(np.log(np.maximum(rms, 1e-9)).astype(np.float32).astype(float))
            times.append((seg["start"] + lo / rate, (hi - lo) / rate))
    loud = np.array(loud).T  # channels x windows
    z = np.array([robust_z(row) for row in loud])
    windows = []
    for w, (start, duration) in enumerate(times):
        over = [int(np.sum(z[:, w] > limit)) for limit in (6, 5, 4)]
        if any(over):
            windows.append({"start": start, "duration": duration, "over": over, "largestZ": float(np.max(z[:, w]))})
    return len(times), windows


def reference_stretches(windows, channels, k):
    out = []
    for w in windows:
        d = w["over"][k]
        if not d > 0.25 * channels:
            continue
        share = d / channels
        if out and abs(w["start"] - (out[-1]["start"] + out[-1]["duration"])) < 1e-6:
            last = out[-1]
            last["duration"] = w["start"] + w["duration"] - last["start"]
            last["channelShare"] = max(last["channelShare"], share)
            last["largestZ"] = max(last["largestZ"], w["largestZ"])
        else:
            out.append({"start": w["start"], "duration": w["duration"], "channelShare": share, "largestZ": w["largestZ"]})
    return out


def recording(rate, channels, seconds, seed):
    rng = np.random.default_rng(seed)
    n = int(round(rate * seconds))
    t = np.arange(n) / rate
    x = rng.normal(0, 8, (channels, n)) + 15 * np.sin(2 * np.pi * 10 * t)
    x += 400 * np.sin(2 * np.pi * 0.2 * t + rng.uniform(0, 6, (channels, 1))) + rng.uniform(-3000, 3000, (channels, 1))
    for start in rng.uniform(2, seconds - 3, 3):
        lo, hi = int(start * rate), int((start + rng.uniform(0.5, 2.5)) * rate)
        chosen = rng.choice(channels, rng.integers(2, channels), replace=False)
        x[chosen, lo:hi] += rng.normal(0, 150, (len(chosen), hi - lo))
    return x


def close(a, b, tol):
    return abs(a - b) <= tol * max(1.0, abs(b))


def check_stretches(rate, channels, plan, chunk, seed):
    segments = []
    for k, (start, seconds) in enumerate(plan):
        segments.append({"start": start, "channels": recording(rate, channels, seconds, seed + k).tolist()})
    reply = run({"operation": "stretches", "sampleRate": rate, "chunk": chunk, "segments": segments})
    summary = reply["summary"]
    count, windows = reference_summary(rate, segments)
    name = f"stretches at {rate} Hz, {channels} channels, chunk {chunk}"
    if summary["windowCount"] != count:
        failures.add(f"{name}: {summary['windowCount']} windows, expected {count}")
        return
    got = summary["windows"]
    if [w["over"] for w in got] != [w["over"] for w in windows]:
        failures.add(f"{name}: counts {[w['over'] for w in got]} expected {[w['over'] for w in windows]}")
        return
    for g, w in zip(got, windows):
        if not (close(g["start"], w["start"], 1e-9) and close(g["duration"], w["duration"], 1e-12)
                and close(g["largestZ"], w["largestZ"], 1e-5)):
            failures.add(f"{name}: window {g} expected {w}")
            return
    if not windows:
        failures.add(f"{name}: no window flagged; the recording should have some")
    for k in range(3):
        ref = reference_stretches(windows, channels, k)
        ours = reply["stretches"][k]
        if len(ours) != len(ref) or any(
            not all(close(o[key], r[key], 1e-5) for key in ("start", "duration", "channelShare", "largestZ"))
            for o, r in zip(ours, ref)
        ):
            failures.add(f"{name}: stretches at sensitivity {k}: {ours} expected {ref}")


def band(power, width, lo, hi):
    first = max(0, math.ceil(lo / width))
    last = min(len(power) - 1, math.floor(hi / width))
    return float(np.sum(power[first:last + 1])) if first <= last else 0.0


def median_f32(values):
    v = np.array(values, dtype=np.float32).astype(float)
    v = v[np.isfinite(v)]
    return float(np.median(v)) if v.size else 0.0


def reference_channels(rate, x, positions, pmin, pmax):
    channels, total = x.shape
    wl = max(2, int(math.floor(rate)))
    nfft = 2
    while nfft < wl:
        nfft *= 2
    width = rate / nfft
    hann = 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(wl) / (wl - 1))
    margin = max(abs(pmax - pmin) * 1e-9, 1e-12)
    windows = total // wl
    x = x[:, :windows * wl]
    clipped = np.sum((x <= pmin + margin) | (x >= pmax - margin), axis=1)
    longest = []
    for row in x:
        flat = np.abs(np.diff(row)) < 0.1
        best = run = 0
        for f in flat:
            run = run + 1 if f else 0
            best = max(best, run)
        longest.append(best)
    pairs = set()
    for i in range(channels):
        if not positions[i]:
            continue
        cand = [(np.linalg.norm(np.array(positions[i]) - np.array(positions[j])), j)
                for j in range(channels) if j != i and positions[j]]
        cand = sorted([c for c in cand if c[0] <= 0.8], key=lambda c: c[0])[:4]
        pairs.update((min(i, j), max(i, j)) for _, j in cand)
    pairs = sorted(pairs)
    spreads = [[] for _ in range(channels)]
    hf = [[] for _ in range(channels)]
    line = [[] for _ in range(channels)]
    uncorrelated = np.zeros(channels)
    dist = [[] for _ in pairs]
    for w in range(windows):
        seg = x[:, w * wl:(w + 1) * wl]
        centred = seg - seg.mean(axis=1, keepdims=True)
        rows = []
        for c in range(channels):
            q75, q25 = np.quantile(centred[c], [0.75, 0.25])
            spreads[c].append((q75 - q25) / 1.349 if wl > 3 else 0.0)
            power = np.abs(np.fft.rfft(centred[c] * hann, nfft)) ** 2
            if rate > 100:
                lo, hi = band(power, width, 1, 50), band(power, width, 50, rate / 2)
                hf[c].append(math.sqrt(hi / lo) if lo > 0 else 0.0)
            ratios = []
            for f0 in (50, 60):
                if f0 + 5 < rate / 2:
                    flank = (band(power, width, f0 - 5, f0 - 2) + band(power, width, f0 + 2, f0 + 5)) / 6
                    if flank > 0:
                        ratios.append(band(power, width, f0 - 1, f0 + 1) * 0.5 / flank)
            if ratios:
                line[c].append(math.log(max(max(ratios), 1e-12)))
            r = centred[c].copy()
            if rate > 100:
                bins = np.fft.rfft(r, nfft)
                bins[max(math.ceil(50 / width), 1):] = 0
                r = np.fft.irfft(bins, nfft)[:wl]
            r = r - r.mean()
            norm = np.linalg.norm(r)
            rows.append(r / norm if norm > 0 else r)
        if channels >= 2:
            corr = np.abs(np.array(rows) @ np.array(rows).T)
            np.fill_diagonal(corr, 0)
            uncorrelated += corr.max(axis=1) < 0.4
        for p, (i, j) in enumerate(pairs):
            d = seg[i] - seg[j]
            dist[p].append(max(np.mean(d * d) - np.mean(d) ** 2, 0.0))

    def z_of_present(per_window):
        present = [c for c in range(channels) if per_window[c]]
        z = robust_z(np.array([median_f32(per_window[c]) for c in present])) if present else []
        out = [None] * channels
        for k, c in enumerate(present):
            out[c] = float(z[k])
        return out

    deviation = robust_z(np.array([median_f32(s) for s in spreads]))
    pair_medians = [median_f32(d) for d in dist]
    usual = float(np.median(pair_medians)) if pair_medians else 0.0
    return {
        "windowCount": windows,
        "flatSeconds": [b / rate for b in longest],
        "clippedShare": [c / (windows * wl) if windows else 0.0 for c in clipped],
        "uncorrelatedShare": [u / windows if windows else 0.0 for u in uncorrelated],
        "deviationZ": list(deviation),
        "highFrequencyZ": z_of_present(hf),
        "lineNoiseZ": z_of_present(line),
        "pairs": [(i, j, m / usual if usual > 0 else 1.0) for (i, j), m in zip(pairs, pair_medians)],
    }


def check_channels(rate, channels, seconds, seed):
    rng = np.random.default_rng(seed)
    n = int(round(rate * seconds))
    t = np.arange(n) / rate
    x = rng.normal(0, 10, (channels, n)) + 30 * np.sin(2 * np.pi * 9 * t + rng.uniform(0, 0.5, (channels, 1)))
    x[1] *= 6
    x[2] += 25 * np.sin(2 * np.pi * 50 * t)
    x[3] = rng.normal(0, 40, n)
    x[4] = x[5] + rng.normal(0, 0.3, n)
    x[6, n // 3:n // 3 + int(3 * rate)] = 12.5
    x[0, ::37] = 500
    positions = []
    for c in range(channels):
        theta = 0.25 + 0.5 * (c % 4) / 3
        phi = 2 * np.pi * (c // 4) / max(1, (channels + 3) // 4)
        positions.append([] if c == channels - 1 else
                         [math.sin(theta) * math.cos(phi), math.sin(theta) * math.sin(phi), math.cos(theta)])
    reply = run({"operation": "channels", "sampleRate": rate, "channels": x.tolist(),
                 "physicalMinimum": -500, "physicalMaximum": 500, "positions": positions})["summary"]
    ref = reference_channels(rate, x, positions, -500.0, 500.0)
    name = f"channels at {rate} Hz"
    if reply["windowCount"] != ref["windowCount"]:
        failures.add(f"{name}: {reply['windowCount']} windows, expected {ref['windowCount']}")
        return
    for c, values in enumerate(reply["channels"]):
        for key in ("flatSeconds", "clippedShare", "uncorrelatedShare", "deviationZ", "highFrequencyZ", "lineNoiseZ"):
            ours, expected = values.get(key), ref[key][c]
            if (ours is None) != (expected is None) or (ours is not None and not close(ours, expected, 1e-4)):
                failures.add(f"{name}: channel {c} {key} {ours}, expected {expected}")
    got = [(p["first"], p["second"], p["ratio"]) for p in reply["pairs"]]
    if [g[:2] for g in got] != [r[:2] for r in ref["pairs"]] or any(
            not close(g[2], r[2], 1e-4) for g, r in zip(got, ref["pairs"])):
        failures.add(f"{name}: pairs {got} expected {ref['pairs']}")


def main():
    check_butterworth()
    check_channels(256, 12, 20, 4)
    check_channels(250, 9, 15.5, 5)
    check_channels(120, 8, 12, 6)
    check_channels(100, 8, 12, 7)
    check_stretches(256, 12, [(0, 40)], 1000, 1)
    check_stretches(250.4, 9, [(0, 25.6), (31, 18.3)], 4096, 2)
    check_stretches(500, 16, [(3, 30.5)], 777, 3)
    failures.finish()


if __name__ == "__main__":
    main()
