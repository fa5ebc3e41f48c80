"""The ICA component spectrum against NumPy/SciPy: the mean over half-overlapping segments
(at least two seconds, a power of two of at least 64 samples) of |2 X_j|^2, X the plain DFT of the
segment times a periodic Hann window (scipy.signal.get_window("hann", n, fftbins=True)); a signal
shorter than one segment is zero-padded."""
import os
import tempfile

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROGRAM = oracle.program("nevoscan-ica")
failures = oracle.Failures()


def ours(x, rate):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "course.f32")
        x.astype(np.float32).tofile(path)
        reply = oracle.reply(PROGRAM, "spectrum", path, len(x), repr(rate))
    return np.array(reply["power"]), reply["binSpacing"]


def reference(x, rate):
    n = 64
    while n < 2 * rate:
        n *= 2
    window = signal.get_window("hann", n, fftbins=True)
    starts = list(range(0, len(x) - n + 1, n // 2)) or [0]
    powers = []
    for s in starts:
        seg = np.zeros(n)
        part = x[s:s + n].astype(np.float64)
        seg[: len(part)] = part
        powers.append(np.abs(2 * np.fft.rfft(seg * window)) ** 2)
    return np.mean(powers, axis=0), rate / n


rng = np.random.default_rng(3)
for rate, length in ((256.0, 5000), (250.0, 777), (1000.0, 9000), (100.0, 10), (40.0, 300)):
    x = (rng.normal(size=length) + np.sin(2 * np.pi * 10 * np.arange(length) / rate)).astype(np.float32)
    got, spacing = ours(x, rate)
    want, want_spacing = reference(x, rate)
    if got.shape != want.shape or spacing != want_spacing:
        failures.add(f"{rate} Hz: {got.shape} bins at {spacing}, expected {want.shape} at {want_spacing}")
        continue
    # Within 1e-12 of the spectrum's peak.
    failures.close(f"{rate} Hz, {length} samples", got, want, atol=1e-12 * np.max(want))

failures.finish()
