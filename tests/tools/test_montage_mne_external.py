"""Montage rows of a BioSemi recording written by another program (Newtest17-256.bdf: 16 EEG
channels A1 ... A16 and the Status channel) against MNE-Python reading the same file. The file's
labels name no standard chain (only A1 and A2 are scalp names, and no frontopolar or midline one),
so the proposal is the numbered chain A1-A2 ... A15-A16. The average reference equals
set_eeg_reference('average', projection=False) and the bipolar rows equal set_bipolar_reference;
the comparison allows 1e-12 of each channel's peak amplitude, because our reader and MNE's scale
the raw samples with differently ordered arithmetic."""
import json
import os
import subprocess
import sys
import uuid

import numpy as np

try:
    import mne
except ImportError:
    print("mne is not available")
    sys.exit(77)

mne.set_log_level("ERROR")
PROBE = os.path.join(os.environ.get("NEVOSCAN_BIN_DIR", "build/bin"), "nevoscan-montage")
FILE = os.path.join(os.environ.get("NEVOSCAN_SHARED_DIR", "../shared"), "testdata", "external", "Newtest17-256.bdf")
if not os.path.exists(FILE):
    print(f"external recording {FILE} is absent")
    sys.exit(77)
if not os.path.exists(PROBE):
    print(f"probe {PROBE} is not built")
    sys.exit(77)

START, DURATION = 12.0, 10.0
RTOL = 1e-12
failures = []


def run(mode, detect=False):
    preset = {"id": str(uuid.uuid4()).upper(), "name": "Oracle", "mode": mode, "hideReferenceChannel": False,
              "bipolarPairs": [], "selectedChannelIndexes": [], "createdAt": "2024-06-11T00:00:00Z",
              "updatedAt": "2024-06-11T00:00:00Z"}
    request = {"preset": preset, "file": FILE, "start": START, "duration": DURATION, "detectPairs": detect}
    out = subprocess.run([PROBE], input=json.dumps(request).encode(), capture_output=True, check=True)
    return json.loads(out.stdout)


def window(raw):
    first = int(round(START * raw.info["sfreq"]))
    return raw.get_data(start=first, stop=first + int(round(DURATION * raw.info["sfreq"])))


def compare(name, ours_uv, ref_v):
    ours = np.asarray(ours_uv, dtype=float) * 1e-6
    if ours.shape != ref_v.shape:
        failures.append(f"{name}: {ours.shape} samples, expected {ref_v.shape}")
        return
    scale = max(np.max(np.abs(ref_v)), 1e-300)
    err = np.max(np.abs(ours - ref_v))
    if err > RTOL * scale:
        failures.append(f"{name}: max error {err / scale:g} of the peak")


def expect(name, actual, wanted):
    if actual != wanted:
        failures.append(f"{name}: {actual!r}, expected {wanted!r}")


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

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("montage rows of the BioSemi recording equal MNE")
