"""The display filters against SciPy: each first-order stage and the notch equal
scipy.signal.lfilter with the stated coefficients and initial states, and the downsampler
equals a NumPy block mean over its block boundaries."""
import math

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-display-filter")
RTOL = 1e-9
failures = oracle.Failures()


def run(request):
    reply = oracle.reply(PROBE, request=request)
    return np.array(reply["samples"], dtype=float), reply["sampleRate"]


def close(name, ours, ref, scale):
    # Within RTOL of the trace's peak amplitude.
    failures.close(name, ours, ref, atol=RTOL * max(scale, 1e-300))


def first_order(fs, fc, high):
    rc = 1.0 / (2 * math.pi * fc)
    dt = 1.0 / fs
    if high:
        a = rc / (rc + dt)
        return [a, -a], [1.0, -a]
    a = dt / (dt + rc)
    return [a], [1.0, -(1.0 - a)]


def notch(fs, f0, q):
    w0 = 2 * math.pi * f0 / fs
    alpha = math.sin(w0) / (2 * q)
    b0 = 1 / (1 + alpha)
    b1 = -2 * math.cos(w0) / (1 + alpha)
    return [b0, b1, b0], [1.0, b1, (1 - alpha) / (1 + alpha)]


def high_pass(x, fs, fc):
    b, a = first_order(fs, fc, True)
    # y[0] = 0: the state that cancels the first input.
    return signal.lfilter(b, a, x, zi=[-b[0] * x[0]])[0]


def low_pass(x, fs, fc):
    b, a = first_order(fs, fc, False)
    # y[0] = x[0]: the steady state of a signal that held its first value.
    return signal.lfilter(b, a, x, zi=signal.lfilter_zi(b, a) * x[0])[0]


def notch_ref(x, fs, f0, q):
    b, a = notch(fs, f0, q)
    # The notch starts in its steady state for the first sample.
    return signal.lfilter(b, a, x, zi=signal.lfilter_zi(b, a) * x[0])[0]


def block_mean(x, fs, target):
    y = low_pass(x, fs, 0.45 * target)
    n = len(x)
    count = max(int(target * (n / fs)), 1)
    out = []
    for i in range(count):
        s = math.floor((i / target) * fs)
        e = min(math.floor(((i + 1) / target) * fs), n)
        if e > s:
            out.append(np.mean(y[s:e]))
    return np.array(out)


def main():
    rng = np.random.default_rng(7)
    rates = [256.0, 250.0, 200.0, 1000.0, 512.0]
    for fs in rates:
        n = int(fs * 6) + 13
        t = np.arange(n) / fs
        # A DC offset, slow drift, mains hum and noise, in microvolts.
        x = 250.0 + 40 * np.sin(2 * np.pi * 0.3 * t) + 30 * np.sin(2 * np.pi * 50 * t) + rng.normal(0, 10, n)
        scale = float(np.max(np.abs(x)))
        for fc in (0.1, 0.5, 1.0, 30.0):
            ours, _ = run({"stage": "highPass", "samples": x.tolist(), "sampleRate": fs, "cutoffHz": fc})
            close(f"high-pass {fc} Hz at {fs} Hz", ours, high_pass(x, fs, fc), scale)
        for fc in (15.0, 40.0, 70.0):
            ours, _ = run({"stage": "lowPass", "samples": x.tolist(), "sampleRate": fs, "cutoffHz": fc})
            close(f"low-pass {fc} Hz at {fs} Hz", ours, low_pass(x, fs, fc), scale)
        for f0, q in ((50.0, 30.0), (60.0, 30.0), (50.0, 5.0), (45.5, 35.0)):
            ours, _ = run({"stage": "notch", "samples": x.tolist(), "sampleRate": fs, "frequencyHz": f0, "q": q})
            close(f"notch {f0} Hz Q {q} at {fs} Hz", ours, notch_ref(x, fs, f0, q), scale)
        for raw, target in (("512 Hz", 512), ("256 Hz", 256), ("128 Hz", 128), ("64 Hz", 64), ("32 Hz", 32),
                            ("10 Hz", 10)):
            ours, rate = run({"stage": "downsample", "samples": x.tolist(), "sampleRate": fs, "option": raw})
            if target < fs:
                close(f"downsample {raw} from {fs} Hz", ours, block_mean(x, fs, target), scale)
                if rate != target:
                    failures.add(f"downsample {raw} from {fs} Hz: rate {rate}")
            elif rate != fs or not np.array_equal(ours, x):
                failures.add(f"downsample {raw} from {fs} Hz changed a trace not faster than the target")
        # The whole chain: high-pass, low-pass, notch, then downsampling, in that order.
        settings = {"kind": "Band-pass", "highPassHz": 0.5, "lowPassHz": 40.0, "downsample": "64 Hz",
                    "highPassEnabled": True, "lowPassEnabled": True, "notchHz": 50.0}
        ours, rate = run({"stage": "chain", "samples": x.tolist(), "sampleRate": fs, "settings": settings})
        y = notch_ref(low_pass(high_pass(x, fs, 0.5), fs, 40.0), fs, 50.0, 30.0)
        close(f"chain at {fs} Hz", ours, block_mean(y, fs, 64), scale)

    # A DC-coupled recording: the notch gives back the constant exactly from the first sample.
    ours, _ = run({"stage": "notch", "samples": [-1200.0] * 500, "sampleRate": 256.0, "frequencyHz": 50.0, "q": 30.0})
    close("notch of a constant", ours, np.full(500, -1200.0), 1200.0)
    failures.finish()


if __name__ == "__main__":
    main()
