"""EDF+ and BDF+ files written by the core, read back by MNE-Python: new files of the streaming
writer (labels, rates, physical values within half a quantisation step, annotations with UTF-8
text), annotated copies of the external recordings (samples identical to the source, the new
annotations only) and de-identified copies (anonymous identification and date, annotation texts
removed or kept, samples unchanged, the original untouched)."""
import hashlib
import os
import shutil
import tempfile
import warnings

import oracle

np, mne = oracle.require("numpy", "mne")
TOOL = oracle.program("nevoscan-edf-writer")
EXTERNAL = oracle.external_dir()

warnings.simplefilter("ignore")
failures = oracle.Failures()
check = failures.check


def run(*args):
    return oracle.reply(TOOL, *args)


def read(path, preload=True):
    reader = mne.io.read_raw_bdf if path.lower().endswith(".bdf") else mne.io.read_raw_edf
    return reader(path, preload=preload, verbose="error")


def annotations_of(raw):
    a = raw.annotations
    return [(float(o), float(d), str(t)) for o, d, t in zip(a.onset, a.duration, a.description)]


def same_annotations(ours, theirs, tol=1e-6):
    if len(ours) != len(theirs):
        return False
    for (o1, d1, t1), (o2, d2, t2) in zip(sorted(ours), sorted(theirs)):
        if abs(o1 - o2) > tol or abs(d1 - d2) > tol or t1 != t2:
            return False
    return True


def sample_value(j, n, rate):
    t = n / rate
    if j == 0:
        return 450 * np.sin(2 * np.pi * 3 * t)
    if j == 1:
        return 150 * np.sin(2 * np.pi * 10 * t) + 20
    return 0.001 * (n % 1000)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


with tempfile.TemporaryDirectory() as tmp:
    # New files of the streaming writer.
    for kind, span in (("edf", 65535), ("bdf", 16777215)):
        path = os.path.join(tmp, f"new.{kind}")
        written = run("new", kind, path)
        raw = read(path)
        name = f"new {kind}"
        check(f"{name} labels", raw.ch_names == written["labels"], f"{raw.ch_names} vs {written['labels']}")
        check(f"{name} rate", raw.info["sfreq"] == written["rate"], raw.info["sfreq"])
        n = written["records"] * written["samplesPerRecord"]
        check(f"{name} length", raw.n_times == n, raw.n_times)
        data = raw.get_data() * 1e6  # MNE gives volts
        nidx = np.arange(n)
        for j in range(len(written["labels"])):
            lo, hi = written["physicalMin"][j], written["physicalMax"][j]
            step = (hi - lo) / span
            expected = np.clip(sample_value(j, nidx, written["rate"]), lo, hi)
            if j == 0:
                expected[3 * written["samplesPerRecord"] + 5] = lo  # NaN sample
            if j == 1:
                expected[3 * written["samplesPerRecord"] + 7] = hi  # clamped
            err = np.max(np.abs(data[j] - expected))
            check(f"{name} samples of {written['labels'][j]}", err <= step / 2 + 1e-9 * max(1, abs(hi)),
                  f"max error {err}, half step {step / 2}")
        ours = [tuple(a) for a in written["annotations"]]
        check(f"{name} annotations", same_annotations(ours, annotations_of(raw)),
              f"{ours} vs {annotations_of(raw)}")

    if not oracle.has_external():
        print(f"external recordings not found at {EXTERNAL}; new-file checks only")
    else:
        for name in oracle.external_recordings():
            source = os.path.join(EXTERNAL, name)
            before = sha256(source)
            src = read(source)

            # Annotated copy: same channels and samples, only the new annotations.
            copy = os.path.join(tmp, "copy-" + name)
            written = run("copy", source, copy)
            out = read(copy)
            check(f"copy {name} labels", out.ch_names == src.ch_names, f"{out.ch_names} vs {src.ch_names}")
            check(f"copy {name} rate", out.info["sfreq"] == src.info["sfreq"])
            check(f"copy {name} samples", out.get_data().shape == src.get_data().shape and
                  np.array_equal(out.get_data(), src.get_data()), "samples differ")
            expected = [(o + 0.0, d, t) for o, d, t in written["annotations"]]
            check(f"copy {name} annotations", same_annotations(expected, annotations_of(out)),
                  f"{expected} vs {annotations_of(out)}")

            # De-identified copies.
            for policy in ("redactFlagged", "removeAll"):
                target = os.path.join(tmp, policy + "-" + name)
                shutil.copyfile(source, target)
                run("deidentify", target, policy)
                check(f"deidentify {name} size", os.path.getsize(target) == os.path.getsize(source))
                with open(target, "rb") as f:
                    head = f.read(184)
                check(f"deidentify {name} fields",
                      head[8:88].rstrip() == b"X X X X" and head[88:168].rstrip() == b"Startdate X X X X"
                      and head[168:184] == b"01.01.8500.00.00", repr(head[8:184]))
                raw = read(target)
                check(f"deidentify {name} date", raw.info["meas_date"] is not None and
                      raw.info["meas_date"].strftime("%Y-%m-%d %H:%M:%S") == "1985-01-01 00:00:00",
                      raw.info["meas_date"])
                check(f"deidentify {name} samples", np.array_equal(raw.get_data(), src.get_data()))
                kept = annotations_of(raw)
                if policy == "removeAll":
                    check(f"deidentify {name} removeAll", kept == [], kept)
                else:
                    check(f"deidentify {name} redactFlagged", same_annotations(kept, annotations_of(src)),
                          f"{kept} vs {annotations_of(src)}")
            check(f"{name} untouched", sha256(source) == before)

failures.finish()
