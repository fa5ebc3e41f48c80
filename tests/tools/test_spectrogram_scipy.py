"""The spectrogram of `nevoscan-probe spectrogram` against scipy.signal.spectrogram on every
external recording, with the module's parameters: segments of W / 24 seconds held between 0.5 s
and 4 s (W the window length), an even number of samples, FFT length the next power of two, 50 %
overlap, at most 400 segments (the hop grows to ceil((n - L) / 399) beyond that), a symmetric Hann
window, each segment's mean removed, one-sided density in dB (floored at -180 dB), bins up to
min(80 Hz, Nyquist). A hop longer than the segment, which scipy.signal.spectrogram cannot express,
is checked with scipy.signal.periodogram on the same segments.

The reference takes the window's mean (summed exactly, math.fsum) off the samples before SciPy
removes each segment's: that changes nothing but rounding, and keeps the low bins of a recording on
a large offset exact. The densities must match it to 1e-9 plus the float64 floor of the computation
(oracle.density_tolerance): the cancellation of removing a mean is allowed only in the bins the
window's transform carries a constant to, as the Part's mean-removed segments imply. Besides the
external recordings, a BDF on offsets of -259,556 and +100,000 µV with a flat channel."""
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


def geometry(n, fs, duration):
    window = duration if duration > 0 else n / fs
    q = window / 48
    seconds = min(2 * q, 4.0) if q > 0.05 and 2 * q > 0.5 else 0.5
    target = int(math.floor(fs * seconds + 0.5))
    length = min(n, target)
    length = 16 if length < 16 else length - length % 2
    nfft = 1
    while nfft < length:
        nfft *= 2
    overlap = min(length - 1, int(math.floor(0.5 * length + 0.5)))
    hop = max(length - overlap, 1)
    capped = n > length and (n - length) // hop + 1 > 400
    if capped:
        hop = math.ceil((n - length) / 399)
    return length, nfft, overlap, hop, capped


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


def check(name, path, start, duration):
    traces = oracle.reply(PROBE, "samples", path, start, duration)["traces"]
    reply = oracle.reply(PROBE, "spectrogram", path, start, duration)
    results = {r["channelIndex"]: r for r in reply["channelResults"]}
    usable = [t for t in traces if t["unit"] == "uV"][:8]
    for trace in usable:
        case = f"{name} {start}+{duration} s {trace['label']}"
        x = np.asarray(trace["samples"], dtype=float)
        fs = trace["sampleRate"]
        result = results.get(trace["channelIndex"])
        if fs < 2 or len(x) < 16:
            failures.check(case, result is None, "a spectrogram where none is possible")
            continue
        if not failures.check(case, result is not None, f"no result: {reply['warnings']}"):
            continue
        checked.append(case)
        length, nfft, overlap, hop, capped = geometry(len(x), fs, duration)
        failures.equal(f"{case} geometry",
                       (result["segmentLengthSamples"], result["fftLength"], result["overlapSamples"],
                        result["hopSamples"], result["sparseSampling"]), (length, nfft, overlap, hop, capped))
        f, t, pxx = reference(oracle.exact_mean_removed(x), fs, length, nfft, hop)
        keep = f <= min(80.0, fs / 2) + 1e-9
        failures.close(f"{case} frequencies", result["frequencies"], f[keep], rtol=1e-12)
        failures.close(f"{case} times", result["times"], trace["startTime"] + t, rtol=1e-12, atol=1e-9)
        density = np.maximum(pxx[:, keep], 1e-18)
        tolerance = oracle.density_tolerance(x, signal.windows.hann(length, sym=True), nfft, fs, density)
        ours = 10 ** (np.asarray(result["powerDB"]) / 10)
        if not failures.within(f"{case} density", ours, density, tolerance):
            continue
        # The extremes as densities: each within the tolerance of the bins where either side has it.
        for key, pick in (("minDB", np.argmin), ("maxDB", np.argmax)):
            if key == "maxDB" and not density.max() > density.min() * (1 + 1e-6):
                continue  # a flat spectrogram: maxDB is minDB + 1
            expected = density.flat[pick(density)]
            allowed = max(tolerance.flat[pick(density)], tolerance.flat[pick(ours)])
            failures.within(f"{case} {key}", 10 ** (result[key] / 10), expected, allowed * (1 + 1e-9))


WINDOWS = {
    "test_generator.edf": [(0, 600), (20, 11)],
    "test_generator.bdf": [(0, 30), (2.5, 13)],
    "Newtest17-256.bdf": [(0, 60)],
    "test_utf8.edf": [(0, 698), (30, 120)],
    "test_uneven_samp.edf": [(0, 110)],
}
for name in oracle.external_recordings():
    path = oracle.require_external(name)
    for start, duration in WINDOWS.get(name, [(0, 30)]):
        check(name, path, start, duration)

with tempfile.TemporaryDirectory() as folder:
    offset = edf_fixtures.large_offset_bdf(os.path.join(folder, "offset.bdf"))
    for start, duration in [(0, 300), (0, 10), (17, 64)]:
        check("offset.bdf", offset, start, duration)

failures.finish(f"ok: {len(checked)} channel spectrograms")
