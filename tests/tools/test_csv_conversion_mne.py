"""CSV recordings converted to EDF+ or BDF+ by the core, read back by MNE-Python: a generic
semicolon table with decimal commas and a rate in a comment line (labels, rate, values within
half a quantisation step), a table fine enough to need BDF+, and a headband export with lost
samples (record onsets of an EDF+D file, markers and headband-off stretches as annotations)."""
import math
import os
import tempfile
import warnings

import oracle

np, mne = oracle.require("numpy", "mne")
TOOL = oracle.program("nevoscan-csv-convert")

warnings.simplefilter("ignore")
failures = oracle.Failures()
check = failures.check


def convert(csv, out, rate="auto", unit="µV", detections="0", *columns):
    return oracle.reply(TOOL, csv, out, rate, unit, detections, *columns)


def read(path):
    reader = mne.io.read_raw_bdf if path.endswith(".bdf") else mne.io.read_raw_edf
    return reader(path, preload=True, verbose="error")


with tempfile.TemporaryDirectory() as tmp:
    # A generic table: semicolons, decimal commas, a comment with the rate, a time column.
    n = 2000
    rows = []
    t = np.arange(n) / 250.0
    fz = np.round(80 * np.sin(2 * np.pi * 10 * t), 1)
    cz = np.round(-40 + 5 * np.cos(2 * np.pi * 3 * t), 1)
    with open(os.path.join(tmp, "generic.csv"), "w", encoding="utf-8", newline="") as f:
        f.write("\ufeff# Sampling rate: 250 Hz\r\ntime;Fz;Cz (ref)\r\n")
        for i in range(n):
            f.write(f"{t[i]:.3f};{fz[i]:.1f};{cz[i]:.1f}\r\n".replace(".", ","))
    out = os.path.join(tmp, "generic.edf")
    rep = convert(os.path.join(tmp, "generic.csv"), out)
    raw = read(out)
    check("generic format", rep["format"] == "EDF+", rep)
    check("generic rate", raw.info["sfreq"] == 250, raw.info["sfreq"])
    check("generic labels", raw.ch_names == ["Fz", "Cz (ref)"], raw.ch_names)
    stored = rep["storedSamples"]
    check("generic stored", stored == 2000 and raw.n_times == 2000, (stored, raw.n_times))
    data = raw.get_data() * 1e6  # MNE reads "uV" as volts
    for k, (name, want) in enumerate([("Fz", fz), ("Cz", cz)]):
        step = (want.max() - want.min()) / 65535
        err = np.max(np.abs(data[k] - want[:stored]))
        check(f"generic {name} values", err <= step / 2 + 1e-9, f"{err} > {step / 2}")

    # Two labels that differ only in a dash (en and em): the header holds ASCII only, so they are
    # made distinct there, and the report names the labels MNE reads.
    out = os.path.join(tmp, "dash.edf")
    rep = convert(os.path.join(tmp, "generic.csv"), out, "250", "µV", "0", "1=Fz\u2013A1", "2=Fz\u2014A1")
    raw = read(out)
    check("dash labels", raw.ch_names == rep["labels"] == ["Fz_A1", "Fz_A1 2"], (raw.ch_names, rep["labels"]))

    # Values fine enough for BDF+, in millivolts.
    x = np.round(np.linspace(-5, 5, 1001), 4)
    x[501] = 0.0001  # one step of 0.0001 next to 0
    with open(os.path.join(tmp, "fine.csv"), "w") as f:
        f.write("x\n")
        for v in x:
            f.write(f"{v:.4f}\n")
    out = os.path.join(tmp, "fine.bdf")
    rep = convert(os.path.join(tmp, "fine.csv"), out, "100", "mV", "0", 0)
    raw = read(out)
    check("fine format", rep["format"] == "BDF+", rep)
    got = raw.get_data()[0] * 1e3  # mV
    step = (x.max() - x.min()) / 16777215
    err = np.max(np.abs(got - x[: rep["storedSamples"]]))
    check("fine values", err <= step / 2 + 1e-12, f"{err} > {step / 2}")

    # A headband export at 256 Hz that loses 2 s at 20 s, with a marker, a blink and the
    # headband off from 30 s to 31 s.
    rate = 256
    lines = ["TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10,Elements,HeadBandOn"]
    values = []
    for grid in range(40 * rate):
        if 20 * rate <= grid < 22 * rate:
            continue
        ts = 1714521600 + grid / rate
        whole = int(math.floor(ts))
        clock = f"2024-05-01 {(whole // 3600) % 24:02d}:{(whole // 60) % 60:02d}:{whole % 60:02d}.{int(round((ts - whole) * 1e6)):06d}"
        marker = ""
        if grid == 12 * rate + 128:
            marker = "/Marker/1"
        if grid == 25 * rate:
            marker = "/muse/elements/blink"
        v = round(500 * math.sin(grid * 0.05), 1)
        values.append(v)
        on = "0" if 30 * rate <= grid < 31 * rate else "1"
        lines.append(f"{clock},{v},{v},{v},{v},{marker},{on}")
        if grid % 64 == 0:
            lines.append(f"{clock},,,,,,")  # a row of other data
    with open(os.path.join(tmp, "muse.csv"), "w") as f:
        f.write("\n".join(lines) + "\n")
    out = os.path.join(tmp, "muse.edf")
    rep = convert(os.path.join(tmp, "muse.csv"), out, "auto", "µV", "1")
    check("muse note", rep["note"] == "Muse headband CSV, converted on this device to EDF+, 1 gap kept", rep["note"])
    check("muse discontinuous", rep["isDiscontinuous"], rep)
    with open(out, "rb") as f:
        head = f.read(256)
    check("muse EDF+D", head[192:197] == b"EDF+D", head[192:236])
    raw = read(out)
    check("muse labels", raw.ch_names == ["EEG TP9", "EEG AF7", "EEG AF8", "EEG TP10"], raw.ch_names)
    check("muse rate", raw.info["sfreq"] == 256, raw.info["sfreq"])
    ann = [(round(float(o), 4), round(float(d), 4), str(s)) for o, d, s in
           zip(raw.annotations.onset, raw.annotations.duration, raw.annotations.description)]
    want = [(12.5, 0.0, "Marker 1"), (25.0, 0.0, "Blink (Muse)"), (30.0, 1.0, "Headband off")]
    for w in want:
        check(f"muse annotation {w[2]}", w in ann, ann)
    # MNE reads the records of an EDF+D file back to back (the onsets are checked by our own
    # header tests), so the stored samples are the sample rows in file order.
    data = raw.get_data()[0] * 1e6
    n = rep["storedSamples"]
    check("muse length", raw.n_times == n, (raw.n_times, n))
    step = (max(values) - min(values)) / 65535
    err = np.max(np.abs(data - np.array(values[:n])))
    check("muse values", err <= step / 2 + 1e-9, f"{err} > {step / 2}")

failures.finish()
