"""The Welch power spectrum of `nevoscan-probe psd` against scipy.signal.welch on every external
recording and on generated fixtures: per channel the whole-window mean removed, segments of the
strategy's length L with 50 % overlap, a symmetric Hann window (scipy.signal.windows.hann(L,
sym=True)), each segment's own mean removed (detrend="constant"), one-sided density; then the band
powers (bin width times the sum of the bins in the band, gamma 30-80 Hz with 80 included), relative
powers over every bin above 0 Hz, and the peak frequency. The reference removes the window's mean
summed exactly (math.fsum), so a recording on a large offset keeps its low bins; the product must
match it to 1e-9 plus the float64 floor of the computation (oracle.density_tolerance), which allows
the cancellation of removing a mean only in the bins the window's transform carries it to.

Where the total power is zero (a flat channel) the product withholds the relative powers ("Relative
power is undefined for zero total power.") and the peak frequency, as the Part says, instead of
NumPy's 0 / 0 and argmax. The fixtures: a BDF on offsets of -259,556 and +100,000 µV with a flat
channel, and 19 channels x 30 min at 256 Hz, which the page cannot load whole and streams in
chunks. Samples are those `nevoscan-probe samples` reads (in µV), or, for the long file, its exact
digital values (each 0.5 µV)."""
import math
import os
import tempfile

import edf_fixtures
import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
failures = oracle.Failures()
checked = []

BANDS = [("infraslow", 0.016, 0.1), ("delta", 0.5, 4), ("theta", 4, 8), ("alpha", 8, 13), ("beta", 13, 30),
         ("gamma", 30, 80)]
STRATEGIES = {"Balanced averaging": "balanced", "Maximum frequency resolution (infraslow)": "maximum"}
ZERO_TOTAL = "Relative power is undefined for zero total power."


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


def check_channel(case, result, x, fs, length):
    window = signal.windows.hann(length, sym=True)
    f, psd = signal.welch(oracle.exact_mean_removed(x), fs=fs, window=window, nperseg=length,
                          noverlap=length // 2, nfft=length, detrend="constant", scaling="density")
    tolerance = oracle.density_tolerance(x, window, length, fs, psd)
    checked.append(case)
    failures.equal(f"{case} segment length", result["welchSegmentLengthSamples"], length)
    failures.equal(f"{case} overlap", result["overlapSamples"], length // 2)
    failures.close(f"{case} frequencies", result["frequencies"], f, rtol=1e-12)
    ours = np.asarray(result["powerSpectralDensity"])
    failures.within(f"{case} density", ours, psd, tolerance)
    width = fs / length
    positive = f > 0
    total = width * psd[positive].sum()
    total_tolerance = width * tolerance[positive].sum()
    for band, (key, lower, upper) in zip(result["bandPowers"], BANDS):
        failures.equal(f"{case} band order", band["band"], key)
        inside = (f >= lower) & ((f <= upper) if key == "gamma" else (f < upper))
        valid = band["validity"]["status"] == "valid"
        expected_valid = inside.any() and f[-1] >= upper and (key != "infraslow" or width <= 0.016)
        failures.equal(f"{case} {key} validity", valid, expected_valid)
        if not valid:
            failures.equal(f"{case} {key} withheld", band["absolutePower"], None)
            continue
        absolute = width * psd[inside].sum()
        absolute_tolerance = width * tolerance[inside].sum()
        failures.within(f"{case} {key} absolute", band["absolutePower"], absolute, absolute_tolerance)
        if total > 0:
            failures.equal(f"{case} {key} relative validity", band["relativeValidity"]["status"], "valid")
            relative_tolerance = (absolute_tolerance + absolute / total * total_tolerance) / total
            failures.within(f"{case} {key} relative", band["relativePower"], absolute / total,
                            relative_tolerance + 1e-12)
        else:
            failures.equal(f"{case} {key} relative withheld",
                           (band["relativePower"], band["relativeValidity"].get("reason")), (None, ZERO_TOTAL))
    peaks = np.flatnonzero(positive)
    peak = peaks[np.argmax(psd[peaks])]
    if psd[peak] > 0:
        # A near tie within the tolerance may pick either bin.
        ours_peak = result.get("peakFrequency")
        at = np.searchsorted(f, ours_peak) if ours_peak in f else None
        peak_ok = ours_peak == f[peak] or (
            at is not None and psd[peak] - psd[at] <= tolerance[peak] + tolerance[at])
        failures.check(f"{case} peak", peak_ok, f"ours {ours_peak}, expected {f[peak]}")
    else:
        failures.equal(f"{case} peak withheld", result.get("peakFrequency"), None)


def check(name, path, start, duration, strategy_raw):
    traces = oracle.reply(PROBE, "samples", path, start, duration)["traces"]
    reply = oracle.reply(PROBE, "psd", path, start, duration, strategy_raw)
    failures.equal(f"{name} {start}+{duration} s streamed", reply["streamed"], False)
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
        if failures.check(case, result is not None, f"no result: {reply['warnings']}"):
            check_channel(case, result, x, fs, length)


def check_streamed(folder):
    """19 channels x 30 min at 256 Hz: more than the 192 MiB a whole window may take, so the page
    streams it; the estimate is still scipy.signal.welch on the whole signal."""
    channels, fs, seconds = 19, 256, 1800
    rng = np.random.default_rng(5)
    t = np.arange(fs * seconds) / fs
    digital = []
    for c in range(channels):
        wave = 40 * np.sin(2 * np.pi * (8 + 0.3 * c) * t) + 25 * rng.normal(0, 1, t.size) + 2000 * (c - 9)
        digital.append(np.clip(np.round(wave), -32768, 32767).astype(np.int64))
    path = os.path.join(folder, "long.edf")
    # 0.5 µV a step, exactly: physical = digital / 2.
    edf_fixtures.write(path, [edf_fixtures.Signal(f"E{c}", fs, physical=(-16384, 16383.5), values=digital[c])
                              for c in range(channels)], records=seconds)
    for strategy_raw, strategy in STRATEGIES.items():
        reply = oracle.reply(PROBE, "psd", path, 0, seconds, strategy_raw)
        if not failures.equal(f"long.edf {strategy} streamed", reply["streamed"], True):
            continue
        failures.check(f"long.edf {strategy} chunks", reply["chunkCount"] > 1, f"{reply['chunkCount']} chunk")
        results = {r["channelIndex"]: r for r in reply["channelResults"]}
        for c in range(channels):
            case = f"long.edf {strategy} E{c}"
            if failures.check(case, c in results, f"no result: {reply['warnings']}"):
                check_channel(case, results[c], digital[c] / 2.0, fs, segment_length(fs * seconds, strategy, fs))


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

with tempfile.TemporaryDirectory() as folder:
    offset = edf_fixtures.large_offset_bdf(os.path.join(folder, "offset.bdf"))
    for start, duration in [(0, 300), (17, 64)]:
        for strategy in STRATEGIES:
            check("offset.bdf", offset, start, duration, strategy)
    check_streamed(folder)

failures.finish(f"ok: {len(checked)} channel spectra")
