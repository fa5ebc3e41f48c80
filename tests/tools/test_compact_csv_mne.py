"""A headband CSV converted by the compact CSV sheet's own plan (its defaults, its channels and
labels, the headband's rate and unit), read back by MNE-Python: the labels, the rate and the values
(within half a quantisation step) are those of the table; with the auxiliary channel switched on
a usable AUX column comes along and an empty one never does. A plain table's defaults (a time
column, a constant column left out) convert the same way."""
import math
import os
import tempfile
import warnings

import oracle

np, mne = oracle.require("numpy", "mne")
PROBE = oracle.program("nevoscan-probe")
warnings.simplefilter("ignore")
failures = oracle.Failures()
check = failures.check


def read(path):
    reader = mne.io.read_raw_bdf if path.endswith(".bdf") else mne.io.read_raw_edf
    return reader(path, preload=True, verbose="error")


def convert(csv, out, aux="0"):
    return oracle.reply(PROBE, "compact-csv", csv, out, aux)


with tempfile.TemporaryDirectory() as tmp:
    rate = 256
    header = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10,AUX_RIGHT,AUX_LEFT,Elements"
    lines = [header]
    columns = [[] for _ in range(6)]
    for grid in range(30 * rate):
        ts = 1714521600 + grid / rate
        whole = int(math.floor(ts))
        clock = (f"2024-05-01 {(whole // 3600) % 24:02d}:{(whole // 60) % 60:02d}:{whole % 60:02d}."
                 f"{int(round((ts - whole) * 1e6)):06d}")
        values = [round(800 + 300 * math.sin(grid * 0.05 + c), 1) for c in range(4)]
        aux = round(100 * math.cos(grid * 0.02), 1)
        for c, v in enumerate(values + [aux]):
            columns[c].append(v)
        lines.append(f"{clock},{values[0]},{values[1]},{values[2]},{values[3]},{aux},,")
    csv = os.path.join(tmp, "muse.csv")
    with open(csv, "w") as f:
        f.write("\n".join(lines) + "\n")

    for aux in ("0", "1"):
        out = os.path.join(tmp, f"muse{aux}.edf")
        rep = convert(csv, out, aux)
        check(f"aux {aux}: title", rep["title"] == "Import Muse CSV", rep["title"])
        check(f"aux {aux}: unit", rep["unit"] == "\u00b5V", rep["unit"])
        want_labels = ["EEG TP9", "EEG AF7", "EEG AF8", "EEG TP10"] + (["AUX Right"] if aux == "1" else [])
        check(f"aux {aux}: plan labels", [c["label"] for c in rep["channels"]] == want_labels, rep["channels"])
        raw = read(out)
        check(f"aux {aux}: MNE labels", raw.ch_names == rep["labels"], (raw.ch_names, rep["labels"]))
        check(f"aux {aux}: rate", raw.info["sfreq"] == rep["sampleRate"] == rate, (raw.info["sfreq"], rep["sampleRate"]))
        data = raw.get_data() * 1e6
        n = rep["storedSamples"]
        check(f"aux {aux}: length", raw.n_times == n == 30 * rate, (raw.n_times, n))
        for k, channel in enumerate(rep["channels"]):
            want = np.array(columns[channel["column"] - 1][:n])
            step = (want.max() - want.min()) / 65535
            err = np.max(np.abs(data[k] - want))
            check(f"aux {aux}: {channel['label']} values", err <= step / 2 + 1e-9, f"{err} > {step / 2}")

    # A plain table: the time column and a constant column stay out.
    t = np.arange(2000) / 500.0
    fz = np.round(50 * np.sin(2 * np.pi * 7 * t), 2)
    cz = np.round(30 * np.cos(2 * np.pi * 3 * t), 2)
    plain = os.path.join(tmp, "plain.csv")
    with open(plain, "w") as f:
        f.write("Time (s),Fz,Cz,Flat\n")
        for i in range(t.size):
            f.write(f"{t[i]:.3f},{fz[i]:.2f},{cz[i]:.2f},0\n")
    out = os.path.join(tmp, "plain.edf")
    rep = convert(plain, out)
    check("plain: rate from the time column", rep["rateSummary"] == "500 Hz, from the time column", rep["rateSummary"])
    raw = read(out)
    check("plain: labels", raw.ch_names == ["Fz", "Cz"], raw.ch_names)
    check("plain: rate", raw.info["sfreq"] == 500, raw.info["sfreq"])
    data = raw.get_data() * 1e6
    for k, want in enumerate([fz, cz]):
        step = (want.max() - want.min()) / 65535
        err = np.max(np.abs(data[k] - want[:raw.n_times]))
        check(f"plain: channel {k} values", err <= step / 2 + 1e-9, f"{err} > {step / 2}")

failures.finish()
