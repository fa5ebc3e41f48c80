"""The viewer's two-point caliper against MNE-Python on the external recordings: for cursor places
over a window, `nevoscan-probe caliper` takes the nearest sample under each cursor (halves to the
later sample, the last sample at the window's end) and reads the same sample times, values,
difference and peak-to-peak as MNE's get_data(units='uV'), with the readout's interval and
frequency texts."""
import math
import os

import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
EXTERNAL = oracle.require_external()
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
mne.set_log_level("ERROR")

# file, channel index, window start, window length, A, B
CASES = [
    ("test_generator.edf", 5, 100.0, 10.0, 0.3, 0.3125),       # 8 Hz sine, one period apart
    ("test_generator.edf", 4, 0.0, 10.0, 0.35, 0.1),           # B left of A
    ("test_generator.edf", 3, 250.0, 4.0, 0.2, 0.9),           # noise: peak-to-peak over 2.8 s
    ("Newtest17-256.bdf", 2, 12.0, 4.0, 0.5, 0.50048828125),   # halfway between samples
    ("Newtest17-256.bdf", 7, 20.0, 4.0, 0.25, 1.0),            # B on the window's end
    ("Newtest17-256.bdf", 0, 30.0, 2.0, 0.4, 0.4),             # both on one sample
    ("test_uneven_samp.edf", 0, 5.0, 10.0, 0.2, 0.7),          # a channel in volts
]


def nearest(time, rate, first, last):
    n = math.floor(time * rate + 0.5)  # halves away from zero for the positive times here
    return min(max(n, first), last)


def interval_label(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 1 else "%.3f s" % seconds


def frequency_label(hz):
    if hz is None:
        return "\u2014"
    return "%.2f Hz" % hz if hz < 10 else "%.1f Hz" % hz


for name, channel, start, length, a, b in CASES:
    path = os.path.join(EXTERNAL, name)
    where = f"{name} channel {channel} at {a}/{b} of {start}+{length} s"
    raw = (mne.io.read_raw_bdf if name.endswith(".bdf") else mne.io.read_raw_edf)(path, preload=True)
    rate = raw.info["sfreq"]
    data = raw.get_data(picks=[channel], units="uV")[0]
    first = math.ceil(start * rate - 1e-9)
    last = min(math.ceil((start + length) * rate - 1e-9), len(data)) - 1
    n_a = nearest(start + a * length, rate, first, last)
    n_b = nearest(start + b * length, rate, first, last)
    lo, hi = min(n_a, n_b), max(n_a, n_b)
    interval = (hi - lo) / rate
    frequency = 1 / interval if interval > 0 else None
    scale = float(np.max(np.abs(data[first:last + 1]))) or 1.0

    ours = oracle.reply(PROBE, "caliper", path, channel, start, length, a, b)["measurement"]
    if not failures.check(where, ours is not None, "no measurement"):
        continue
    failures.check(where + ": rate", ours["sampleRate"] == rate, f"{ours['sampleRate']} vs {rate}")
    failures.close(where + ": sample times", [ours["startSampleTime"], ours["endSampleTime"]],
                   [n_a / rate, n_b / rate], atol=1e-9)
    failures.close(where + ": interval", [ours["intervalSeconds"]], [interval], atol=1e-12)
    failures.check(where + ": frequency", (frequency is None) == ("frequencyHz" not in ours), str(ours))
    if frequency is not None and "frequencyHz" in ours:
        failures.close(where + ": frequency", [ours["frequencyHz"]], [frequency], rtol=1e-12)
    failures.close(where + ": values", [ours["startValue"], ours["endValue"], ours["difference"]],
                   [data[n_a], data[n_b], data[n_b] - data[n_a]], rtol=1e-9, atol=1e-9 * scale)
    failures.close(where + ": peak-to-peak", [ours["peakToPeak"]],
                   [float(np.max(data[lo:hi + 1]) - np.min(data[lo:hi + 1]))], rtol=1e-9, atol=1e-9 * scale)
    failures.equal(where + ": unit", ours["unit"], "\u00b5V")
    failures.equal(where + ": interval text", ours["intervalLabel"], interval_label(interval))
    failures.equal(where + ": frequency text", ours["frequencyLabel"], frequency_label(frequency))
    print(f"{where}: {ours['intervalLabel']}, {ours['frequencyLabel']}, p-p {ours['peakToPeak']:.3f} uV")

# The 8 Hz sine, one period between the cursors: the readout's texts.
first = oracle.reply(PROBE, "caliper", os.path.join(EXTERNAL, "test_generator.edf"), 5, 100, 10, 0.3, 0.3125)
failures.equal("one period of 8 Hz", (first["measurement"]["intervalLabel"], first["measurement"]["frequencyLabel"]),
               ("125.0 ms", "8.00 Hz"))
failures.finish(f"{len(CASES)} caliper readings agree with MNE")
