"""Research exports of the external recordings, written through `nevoscan-probe export` and read
back by MNE-Python: the segment of a window (its samples those of the source over the same
stretch, its annotations those of its events.tsv), the annotated copy (samples unchanged, the
annotations of the events table), the de-identified copies (samples unchanged, no annotation text
with removeAll) and the selected-channel signal CSV (every value and time that of the source)."""
import csv
import glob
import os
import tempfile
import warnings

import oracle

np, mne = oracle.require("numpy", "mne")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
EXTERNAL = oracle.external_dir()

warnings.simplefilter("ignore")
failures = oracle.Failures()
check = failures.check
UNIT_TO_VOLTS = {"uV": 1e-6, "\u00b5V": 1e-6, "mV": 1e-3, "V": 1.0, "nV": 1e-9}


def read(path):
    reader = mne.io.read_raw_bdf if path.lower().endswith(".bdf") else mne.io.read_raw_edf
    return reader(path, preload=True, verbose="error")


def export(kind, source, start, duration, out):
    reply = oracle.reply(PROBE, "export", kind, source, start, duration, out)
    return {a["title"]: os.path.join(out, a["name"]) for a in reply["artifacts"]}


def annotations_of(raw):
    a = raw.annotations
    return sorted((round(float(o), 6), round(float(d), 6), str(t)) for o, d, t in zip(a.onset, a.duration, a.description))


def events_of(path, onset_key="onset"):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    return sorted((round(float(r[onset_key]), 6), 0.0 if r["duration"] == "n/a" else round(float(r["duration"]), 6),
                   r["value"]) for r in rows)


def signal_picks(raw):
    return [i for i, n in enumerate(raw.ch_names) if "annotation" not in n.lower() and n.lower() != "status"]


def same_events(ours, theirs, tol=2e-6):
    """Same texts and durations, onsets within `tol` (TAL onsets and "%.6f" round differently)."""
    return len(ours) == len(theirs) and all(
        a[2] == b[2] and abs(a[0] - b[0]) <= tol and abs(a[1] - b[1]) <= tol for a, b in zip(ours, theirs))


def mixed_rates(raw, picks):
    """MNE resamples the slower channels of a file with several rates; their samples are not the file's."""
    try:
        return len({int(n) for n in np.asarray(raw._raw_extras[0]["n_samps"])[picks]}) > 1
    except (AttributeError, KeyError, IndexError, TypeError):
        return True


def same_samples(ours, theirs):
    return ours.shape == theirs.shape and np.array_equal(ours, theirs)


with tempfile.TemporaryDirectory() as tmp:
    for name in oracle.external_recordings():
        source = os.path.join(EXTERNAL, name)
        src = read(source)
        fs = src.info["sfreq"]
        picks = signal_picks(src)
        uneven = mixed_rates(src, picks)
        start, duration = 2, 4
        base = os.path.join(tmp, name)

        # Segment: whole data records from 2 s to 6 s, all signal channels, with its events.
        files = export("segment", source, start, duration, base + "-segment")
        segment = next(p for t, p in files.items() if t.endswith("+ Segment"))
        seg = read(segment)
        if not uneven:
            expected = src.get_data(picks=picks, start=int(start * fs), stop=int((start + duration) * fs))
            check(f"{name} segment samples", same_samples(seg.get_data(picks=signal_picks(seg)), expected),
                  f"{seg.get_data(picks=signal_picks(seg)).shape} vs {expected.shape}")
        if "Segment events.tsv" in files:
            theirs = [a for a in annotations_of(seg) if a[2]]
            check(f"{name} segment annotations", same_events(theirs, events_of(files["Segment events.tsv"])),
                  f"{theirs} vs {events_of(files['Segment events.tsv'])}")

        # Annotated copy: the samples of the source, the annotations of the events table.
        copy = read(export("annotated-copy", source, 0, 1, base + "-annotated")[
            "Annotated BDF+ Copy" if name.lower().endswith(".bdf") else "Annotated EDF+ Copy"])
        events = export("events", source, 0, 1, base + "-events")["Annotations events.tsv"]
        if not uneven:
            check(f"{name} annotated samples",
                  same_samples(copy.get_data(picks=signal_picks(copy)), src.get_data(picks=picks)))
        check(f"{name} annotated annotations", same_events([a for a in annotations_of(copy) if a[2]], events_of(events)),
              f"{annotations_of(copy)} vs {events_of(events)}")

        # De-identified copies.
        for kind in ("deidentified-copy", "deidentified-no-annotation-text"):
            files = export(kind, source, 0, 1, base + "-" + kind)
            out = read(next(iter(files.values())))
            if not uneven:
                check(f"{name} {kind} samples", same_samples(out.get_data(picks=signal_picks(out)),
                                                             src.get_data(picks=picks)))
            if kind.endswith("no-annotation-text"):
                check(f"{name} {kind} texts", all(not a[2] for a in annotations_of(out)), annotations_of(out))

        # Selected-channel CSV: every row's value and time are the source's sample.
        csv_path = export("selected-channels", source, start, duration, base + "-csv")["Signal CSV"]
        with open(csv_path, newline="", encoding="utf-8") as f:
            rows = list(csv.DictReader(line for line in f if not line.startswith("#")))
        by_channel = {}
        for r in rows:
            by_channel.setdefault(r["channel"], []).append(r)
        for ch, ch_rows in by_channel.items():
            raw_name = next((n for n in src.ch_names if n.strip() == ch.strip()), None)
            if raw_name is None or uneven:
                continue
            index = np.array([int(r["recording_sample_index"]) for r in ch_rows])
            times = np.array([float(r["time_seconds"]) for r in ch_rows])
            scale = UNIT_TO_VOLTS.get(ch_rows[0]["unit"].strip())
            if scale is None:
                continue
            values = np.array([float(r["value"]) for r in ch_rows]) * scale
            theirs = src.get_data(picks=[raw_name])[0][index]
            failures.close(f"{name} csv {ch} values", values, theirs, rtol=1e-12, atol=1e-15)
            failures.close(f"{name} csv {ch} times", times, src.times[index], atol=1e-9)
            check(f"{name} csv {ch} range", index[0] == int(start * fs) and len(index) == int(duration * fs),
                  f"{index[0]} {len(index)}")

failures.finish()
