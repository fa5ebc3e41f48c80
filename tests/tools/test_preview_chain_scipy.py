"""The preview chain of signal preparation on every external recording against SciPy/NumPy, on
the same samples (the probe's own window): the linear and quadratic detrends, the first-order
high-pass, the line-noise notch (scipy.signal.iirnotch + filtfilt with the settling pad length),
the running median away from the window's ends, and the common-average and selected-channel
references of stage 2."""
import json
import math
import os

import oracle

np = oracle.require("numpy")
signal = oracle.require("scipy.signal")
PROBE = oracle.program("nevoscan-probe")
RTOL = 1e-9


def drift(method="None", hp=None, notch=None, window=5.0):
    d = {"method": method, "polynomialOrder": 2, "movingMedianWindowSeconds": window, "appliedChannelLabels": []}
    if hp is not None:
        d["highPassCutoffHz"] = hp
    if notch is not None:
        d["notchHz"] = notch
    return json.dumps(d)


def reference(method="Keep current reference", channels=()):
    return json.dumps({"method": method, "referenceChannelIndexes": list(channels), "referenceChannelLabels": [],
                       "excludedChannelLabels": [], "excludedChannelIndexes": [], "inputState": "Raw recording",
                       "outputState": method})


def settling_length(b, a, maximum=100000):
    """Where the impulse response falls below 0.001 of its largest magnitude, in blocks of 1000."""
    blocks = math.ceil(maximum / 1000)
    impulse = np.zeros(blocks * 1000)
    impulse[0] = 1
    y = np.abs(signal.lfilter(b, a, impulse))
    peak, last = 0.0, 0
    for k in range(blocks):
        block = y[k * 1000:(k + 1) * 1000]
        peak = max(peak, block.max())
        above = np.nonzero(block > 0.001 * peak)[0]
        if above.size == 0:
            return 0 if k == 0 else last
        last = k * 1000 + int(above[-1])
    return blocks * 1000


def first_order_high_pass(x, rate, cutoff):
    if len(x) < 2 or not 0 < cutoff < rate / 2:
        return x
    rc = 1 / (2 * math.pi * cutoff)
    alpha = rc / (rc + 1 / rate)
    y, _ = signal.lfilter([alpha, -alpha], [1, -alpha], x, zi=[-alpha * x[0]])
    return y


def quadratic_detrend(x, rate):
    t = np.arange(len(x)) / rate
    return x - np.polyval(np.polyfit(t, x, 2), t)


def main():
    oracle.require_external()
    failures = oracle.Failures()
    for name in oracle.external_recordings():
        path = os.path.join(oracle.external_dir(), name)
        header = oracle.reply(PROBE, "header", path)
        length = min(header["numberOfDataRecords"] * header["durationOfDataRecord"], 60.0)

        def run(d, r=reference()):
            return oracle.reply(PROBE, "preview", path, 0, length, d, r)

        base = run(drift())
        inputs = base["input"]
        # The loader's channels all share one grid for stage 2 only when their rates agree.
        rates = {t["rate"] for t in inputs}

        for settings, expect in (
            (drift("Linear"), lambda x, fs: signal.detrend(x, type="linear")),
            (drift("None", hp=0.5), lambda x, fs: first_order_high_pass(x, fs, 0.5)),
            (drift("None", notch=50.0), None),
        ):
            got = run(settings)["stage1"]["after"]
            for trace, out in zip(inputs, got):
                x, fs = np.asarray(trace["samples"], dtype=float), trace["rate"]
                case = f"{name} {trace['label']} {json.loads(settings)}"
                if expect is None:
                    if 2 * 50.0 / fs >= 1:
                        failures.close(case + " (not notched)", out["samples"], x, rtol=0)
                        continue
                    b, a = signal.iirnotch(50.0, 30.0, fs)
                    pad = min(settling_length(b, a), len(x) - 1)
                    expected = signal.filtfilt(b, a, x, padlen=pad)
                else:
                    expected = expect(x, fs)
                scale = max(float(np.max(np.abs(x))), 1.0)
                failures.close(case, out["samples"], expected, rtol=RTOL, atol=1e-9 * scale)

        quadratic = run(drift("Polynomial"))["stage1"]["after"]
        median = run(drift("Robust moving median", window=0.5))["stage1"]["after"]
        for trace, q, m in zip(inputs, quadratic, median):
            x, fs = np.asarray(trace["samples"], dtype=float), trace["rate"]
            scale = max(float(np.max(np.abs(x))), 1.0)
            failures.close(f"{name} {trace['label']} quadratic", q["samples"], quadratic_detrend(x, fs),
                           atol=1e-7 * scale)
            h = max(int(math.floor(fs * 0.5 / 2 + 0.5)), 1)
            if h < 2:
                h = 1
            if len(x) > 2 * h + 1:
                windows = np.lib.stride_tricks.sliding_window_view(x, 2 * h + 1)
                interior = x[h:len(x) - h] - np.median(windows, axis=1)
                failures.close(f"{name} {trace['label']} running median", m["samples"][h:len(x) - h], interior,
                               rtol=RTOL, atol=1e-12 * scale)

        if len(rates) == 1 and len(inputs) >= 2:
            x = np.asarray([t["samples"] for t in inputs], dtype=float)
            car = run(drift(), reference("Common average reference"))["stage2"]
            failures.equal(f"{name} average labels", [t["label"] for t in car["after"]],
                           [t["label"] + "-Avg" for t in inputs])
            failures.close(f"{name} common average", [t["samples"] for t in car["after"]], x - x.mean(axis=0),
                           rtol=RTOL, atol=1e-9 * max(float(np.max(np.abs(x))), 1.0))
            chosen = [inputs[0]["index"], inputs[1]["index"]]
            ref = run(drift(), reference("Selected reference channel(s)", chosen))["stage2"]
            failures.close(f"{name} selected reference", [t["samples"] for t in ref["after"]],
                           x - x[:2].mean(axis=0), rtol=RTOL, atol=1e-9 * max(float(np.max(np.abs(x))), 1.0))
    failures.finish("the preview chain equals SciPy/NumPy on every external recording")


if __name__ == "__main__":
    main()
