"""The Welch power spectrum of `nevoscan-probe psd` against scipy.signal.welch on every external
recording: per channel the whole-window mean removed, segments of the strategy's length L with
50 % overlap, a symmetric Hann window (scipy.signal.windows.hann(L, sym=True)), each segment's own
mean removed (detrend="constant"), one-sided density; then the band powers (bin width times the
sum of the bins in the band, gamma 30-80 Hz with 80 included), relative powers over every bin
above 0 Hz, and the peak frequency. Samples are those `nevoscan-probe samples` reads (in µV)."""
import math

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
failures = oracle.Failures()
checked = []

BANDS = [("infraslow", 0.016, 0.1), ("delta", 0.5, 4), ("theta", 4, 8), ("alpha", 8, 13), ("beta", 13, 30),
         ("gamma", 30, 80)]
STRATEGIES = {"Balanced averaging": "balanced", "Maximum frequency resolution (infraslow)": "maximum"}


def segment_length(n, strategy, fs):
    base = max(int(math.floor(2 * fs + 0.5)), 64)
    target = base if strategy == "balanced" else max(math.ceil(fs / 0.016), base)
    def largest(n):
        p = 1
        while p * 2 <= n:
            p *= 2
        return p
    if target >= 16384:
        return 16384 if n >= 16384 else largest(n)
    p = 1
    while p < target:
        p *= 2
    return p if target <= n and p <= n else largest(n)


def check(name, path, start, duration, strategy_raw):
    traces = oracle.reply(PROBE, "samples", path, start, duration)["traces"]
    reply = oracle.reply(PROBE, "psd", path, start, duration, strategy_raw)
    results = {(r["channelIndex"]): r for r in reply["channelResults"]}
    for trace in traces:
        case = f"{name} {start}+{duration} s {STRATEGIES[strategy_raw]} {trace['label']}"
        if trace["unit"] != "uV":
            failures.check(case, trace["channelIndex"] not in results, "a channel without µV got a spectrum")
            continue
        x = np.asarray(trace["samples"], dtype=float)
        fs = trace["sampleRate"]
        length = segment_length(len(x), STRATEGIES[strategy_raw], fs)
        if fs < 2 or length < 16 or length > len(x):
            failures.check(case, trace["channelIndex"] not in results, "a spectrum where Welch has none")
            continue
        result = results.get(trace["channelIndex"])
        if not failures.check(case, result is not None, f"no result: {reply['warnings']}"):
            continue
        f, psd = signal.welch(x - x.mean(), fs=fs, window=signal.windows.hann(length, sym=True), nperseg=length,
                              noverlap=length // 2, nfft=length, detrend="constant", scaling="density")
        checked.append(case)
        failures.equal(f"{case} segment length", result["welchSegmentLengthSamples"], length)
        failures.equal(f"{case} overlap", result["overlapSamples"], length // 2)
        failures.close(f"{case} frequencies", result["frequencies"], f, rtol=1e-12)
        ours = np.asarray(result["powerSpectralDensity"])
        failures.close(f"{case} density", ours, psd, rtol=1e-9, atol=1e-12 * psd.max())
        width = fs / length
        total = width * psd[f > 0].sum()
        for band, (key, lower, upper) in zip(result["bandPowers"], BANDS):
            failures.equal(f"{case} band order", band["band"], key)
            inside = (f >= lower) & ((f <= upper) if key == "gamma" else (f < upper))
            valid = band["validity"]["status"] == "valid"
            expected_valid = inside.any() and f[-1] >= upper and (key != "infraslow" or width <= 0.016)
            failures.equal(f"{case} {key} validity", valid, expected_valid)
            if valid:
                absolute = width * psd[inside].sum()
                failures.close(f"{case} {key} absolute", band["absolutePower"], absolute, rtol=1e-9,
                               atol=1e-12 * total)
                failures.close(f"{case} {key} relative", band["relativePower"], absolute / total, rtol=1e-9,
                               atol=1e-12)
            else:
                failures.equal(f"{case} {key} withheld", band["absolutePower"], None)
        positive = np.flatnonzero(f > 0)
        peak = positive[np.argmax(psd[positive])]
        # A near tie within rounding may pick either bin.
        peak_ok = result.get("peakFrequency") == f[peak] or (
            result.get("peakFrequency") in f and abs(psd[np.searchsorted(f, result["peakFrequency"])] - psd[peak])
            <= 1e-9 * psd[peak])
        failures.check(f"{case} peak", peak_ok, f"ours {result.get('peakFrequency')}, expected {f[peak]}")


WINDOWS = {
    "test_generator.edf": [(0, 600), (12.5, 120)],
    "test_generator.bdf": [(0, 30), (3, 10)],
    "Newtest17-256.bdf": [(0, 60), (5, 20)],
    "test_utf8.edf": [(0, 698), (100, 64)],
    "test_uneven_samp.edf": [(0, 110), (10, 50)],
}
for name in oracle.external_recordings():
    path = oracle.require_external(name)
    for start, duration in WINDOWS.get(name, [(0, 30)]):
        for strategy in STRATEGIES:
            check(name, path, start, duration, strategy)

failures.finish(f"ok: {len(checked)} channel spectra")
