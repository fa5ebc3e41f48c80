"""Montage rows of a BioSemi recording written by another program (Newtest17-256.bdf: 16 EEG
channels A1 ... A16 and the Status channel) against MNE-Python reading the same file. The file's
labels name no standard chain (only A1 and A2 are scalp names, and no frontopolar or midline one),
so the proposal is the numbered chain A1-A2 ... A15-A16. The average reference equals
set_eeg_reference('average', projection=False) and the bipolar rows equal set_bipolar_reference;
the comparison allows 1e-12 of each channel's peak amplitude, because our reader and MNE's scale
the raw samples with differently ordered arithmetic."""
import uuid

import oracle

np, mne = oracle.require("numpy", "mne")
mne.set_log_level("ERROR")
FILE = oracle.require_external("Newtest17-256.bdf")
PROBE = oracle.program("nevoscan-montage")

START, DURATION = 12.0, 10.0
RTOL = 1e-12
failures = oracle.Failures()


def run(mode, detect=False):
    preset = {"id": str(uuid.uuid4()).upper(), "name": "Oracle", "mode": mode, "hideReferenceChannel": False,
              "bipolarPairs": [], "selectedChannelIndexes": [], "createdAt": "2024-06-11T00:00:00Z",
              "updatedAt": "2024-06-11T00:00:00Z"}
    request = {"preset": preset, "file": FILE, "start": START, "duration": DURATION, "detectPairs": detect}
    return oracle.reply(PROBE, request=request)


def window(raw):
    first = int(round(START * raw.info["sfreq"]))
    return raw.get_data(start=first, stop=first + int(round(DURATION * raw.info["sfreq"])))


def compare(name, ours_uv, ref_v):
    # Within RTOL of the channel's peak amplitude.
    scale = max(np.max(np.abs(ref_v)), 1e-300)
    failures.close(name, np.asarray(ours_uv, dtype=float) * 1e-6, ref_v, atol=RTOL * scale)


expect = failures.equal


raw = mne.io.read_raw_bdf(FILE, preload=True)
eeg = [n for n, t in zip(raw.ch_names, raw.get_channel_types()) if t == "eeg"]

reply = run("Average Reference")
rows = reply["rows"]
averaged = window(raw.copy().set_eeg_reference("average", projection=False))
expect("average labels", [r["label"] for r in rows], [n + "-Avg" for n in eeg] + ["Status"])
for i, r in enumerate(rows[:-1]):
    compare(f"average {r['label']}", r["samples"], averaged[i])
    expect(f"average unit {r['label']}", r["unit"], "uV")
expect("status kept as recorded", rows[-1]["unit"], "Boolean")

reply = run("Bipolar", detect=True)
pairs = sorted(reply["pairs"], key=lambda p: p["order"])
expect("proposed pairs", [p["outputLabel"] for p in pairs], [f"A{i}-A{i + 1}" for i in range(1, 16)])
expect("pair orders", [p["order"] for p in pairs], list(range(15)))
rows = reply["rows"]
bipolar = mne.set_bipolar_reference(raw, anode=[raw.ch_names[p["firstChannelIndex"]] for p in pairs],
                                    cathode=[raw.ch_names[p["secondChannelIndex"]] for p in pairs],
                                    ch_name=[p["outputLabel"] for p in pairs], drop_refs=True)
expect("bipolar labels", [r["label"] for r in rows], [p["outputLabel"] for p in pairs] + ["Status"])
for r in rows[:-1]:
    compare(f"bipolar {r['label']}", r["samples"], window(bipolar.copy().pick([r["label"]]))[0])

failures.finish("montage rows of the BioSemi recording equal MNE")
