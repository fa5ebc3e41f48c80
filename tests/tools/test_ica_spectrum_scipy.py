"""The ICA component spectrum against NumPy/SciPy: the mean over half-overlapping segments
(at least two seconds, a power of two of at least 64 samples) of |2 X_j|^2, X the plain DFT of the
segment times a periodic Hann window (scipy.signal.get_window("hann", n, fftbins=True)); a signal
shorter than one segment is zero-padded."""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy import signal

PROGRAM = os.path.join(os.environ.get("NEVOSCAN_BIN_DIR", "build/bin"), "nevoscan-ica")
failures = []


def ours(x, rate):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "course.f32")
        x.astype(np.float32).tofile(path)
        out = subprocess.run([PROGRAM, "spectrum", path, str(len(x)), repr(rate)], capture_output=True, check=True)
    reply = json.loads(out.stdout)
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
        failures.append(f"{rate} Hz: {got.shape} bins at {spacing}, expected {want.shape} at {want_spacing}")
        continue
    err = np.max(np.abs(got - want)) / np.max(want)
    if err > 1e-12:
        failures.append(f"{rate} Hz, {length} samples: relative error {err:g}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
