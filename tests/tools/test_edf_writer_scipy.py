"""The anti-aliasing filter of the segment export against SciPy: the Kaiser-window taps against
scipy.signal.firwin with the same tap count, cut-off and beta (the count against kaiserord), and
downsampled segments of external recordings, read back by MNE, against SciPy's filter of the
source samples (mirrored at the ends of the recording) taken every factor-th sample."""
import os
import tempfile
import warnings

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
TOOL = oracle.program("nevoscan-edf-writer")
EXTERNAL = oracle.external_dir()

warnings.simplefilter("ignore")
failures = oracle.Failures()
check = failures.check
BETA = 0.1102 * (81 - 8.7)


def run(*args):
    return oracle.reply(TOOL, *args)


def scipy_taps(m):
    numtaps, beta = signal.kaiserord(81, 0.2 / m)
    numtaps |= 1
    return signal.firwin(numtaps, 0.9 / m, window=("kaiser", BETA), scale=True), beta


for m in (2, 3, 4, 5, 8, 16):
    ours = np.array(run("taps", str(m)))
    theirs, beta = scipy_taps(m)
    check(f"taps {m} count", len(ours) == len(theirs), f"{len(ours)} vs {len(theirs)}")
    check(f"taps {m} beta", abs(beta - BETA) < 1e-12, beta)
    if len(ours) == len(theirs):
        err = np.max(np.abs(ours - theirs))
        check(f"taps {m} values", err < 1e-15, f"max difference {err}")

if not oracle.has_external():
    print(f"external recordings not found at {EXTERNAL}; tap checks only")
else:
    mne = oracle.require("mne")

    def read(path):
        reader = mne.io.read_raw_bdf if path.lower().endswith(".bdf") else mne.io.read_raw_edf
        return reader(path, preload=True, verbose="error")

    cases = [
        ("test_generator.edf", 100, 200, 50, [0, 1, 3, 4, 5]),
        ("test_generator.edf", 0, 30, 100, [1, 4]),
        ("test_generator.edf", 580, 600, 40, [4]),
        ("test_generator.bdf", 0, 30, 250, [0]),  # its other signals have other rates
        ("Newtest17-256.bdf", 20, 40, 64, [0, 5, 16]),
    ]
    with tempfile.TemporaryDirectory() as tmp:
        for name, start, end, target, channels in cases:
            source = os.path.join(EXTERNAL, name)
            out = os.path.join(tmp, f"seg-{start}-{name}")
            written = run("segment", source, out, str(start), str(end), str(target), *map(str, channels))
            src = read(source)
            seg = read(out)
            tag = f"{name} {start}-{end} s at {target} Hz"
            check(f"{tag} rate", seg.info["sfreq"] == target, seg.info["sfreq"])
            check(f"{tag} annotation", list(seg.annotations.description) == ["Segment mark"]
                  and abs(seg.annotations.onset[0] - 0.5) < 1e-9, list(seg.annotations.description))
            extras = src._raw_extras[0]
            for c in written["channels"]:
                label = c["label"]
                x = src.get_data(picks=[label])[0]
                y = seg.get_data(picks=[label])[0]
                rate = src.info["sfreq"]
                i0 = int(round(written["startSeconds"] * rate))
                m = c["factor"]
                n = len(y)
                if c["method"] == "keepEvery":
                    check(f"{tag} {label} kept values", np.array_equal(y, x[i0:i0 + n * m:m]))
                    continue
                taps, _ = scipy_taps(m)
                h = (len(taps) - 1) // 2
                filtered = np.convolve(np.pad(x, h, mode="reflect"), taps, mode="valid")
                expected = filtered[i0:i0 + n * m:m]
                idx = list(extras["ch_names"]).index(label)
                step = abs(extras["cal"][idx] * extras["units"][idx])  # one digital step in MNE's units
                scale = np.max(np.abs(x)) if np.max(np.abs(x)) > 0 else 1
                lo, hi = np.min(y), np.max(y)
                inside = (expected > lo + 1e-12 * scale) & (expected < hi - 1e-12 * scale)
                err = np.max(np.abs(y - expected)[inside]) if inside.any() else 0
                check(f"{tag} {label} filtered", len(expected) == n and err <= step / 2 * 1.0001 + 1e-12 * scale,
                      f"max error {err}, half step {step / 2}")

failures.finish()
