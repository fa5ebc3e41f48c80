"""Montage rows against MNE-Python on one small fixture: the average reference equals
set_eeg_reference('average', projection=False), the bipolar rows equal set_bipolar_reference and
the referential rows equal set_eeg_reference(ref_channels=[...]), all to rtol 1e-12. The fixture
mixes uV, mV and V channels with a status channel between them, so the same run checks the
conversion to microvolts, the place of the non-voltage row and that the original montage keeps
the file's units."""
import uuid

import oracle

np, mne = oracle.require("numpy", "mne")
mne.set_log_level("ERROR")
PROBE = oracle.program("nevoscan-montage")

RTOL = 1e-12
FS = 256.0
N = 640
failures = oracle.Failures()

# name, file unit, factor to microvolts; "Status" has no voltage unit.
CHANNELS = [("Fp1", "uV", 1.0), ("F7", "mV", 1000.0), ("Status", "", None), ("T3", "uV", 1.0),
            ("C3", "V", 1e6), ("Cz", "uV", 1.0), ("O1", "mV", 1000.0)]
rng = np.random.default_rng(20240611)
microvolts = rng.normal(0.0, 40.0, size=(len(CHANNELS), N)) + rng.normal(0.0, 15.0, size=(len(CHANNELS), 1))
file_values = []
for i, (_, unit, factor) in enumerate(CHANNELS):
    if factor is None:
        file_values.append(np.round(rng.uniform(0, 4, N)))
    else:
        file_values.append(microvolts[i] / factor)
# What the conversion to microvolts gives: the file's value times the factor, as the trace holds it.
converted = [v * f if f not in (None, 1.0) else v for v, (_, _, f) in zip(file_values, CHANNELS)]


def trace(i):
    name, unit, _ = CHANNELS[i]
    return {"channelIndex": i, "label": name, "sampleRate": FS, "startTime": 0.0,
            "samples": [float(x) for x in file_values[i]], "unit": unit, "firstSampleIndex": 0}


def preset(mode, **fields):
    p = {"id": str(uuid.uuid4()).upper(), "name": "Oracle", "mode": mode, "hideReferenceChannel": False,
         "bipolarPairs": [], "selectedChannelIndexes": list(range(len(CHANNELS))),
         "createdAt": "2024-06-11T00:00:00Z", "updatedAt": "2024-06-11T00:00:00Z"}
    p.update(fields)
    return p


def run(p):
    request = {"preset": p, "traces": [trace(i) for i in range(len(CHANNELS))]}
    return oracle.reply(PROBE, request=request)["rows"]


def mne_raw():
    """The converted voltage channels as EEG and the status channel as stim; MNE's arithmetic is
    linear, so the microvolt numbers are handed over as they are."""
    names = [c[0] for c in CHANNELS]
    types = ["stim" if c[2] is None else "eeg" for c in CHANNELS]
    info = mne.create_info(names, FS, types)
    return mne.io.RawArray(np.array(converted), info)


def compare(name, ours, ref):
    failures.close(name, ours, ref, rtol=RTOL, atol=0.0)


expect = failures.equal


# Original: every trace as recorded, in the file's unit.
rows = run(preset("Original"))
expect("original labels", [r["label"] for r in rows], [c[0] for c in CHANNELS])
expect("original units", [r["unit"] for r in rows], [c[1] for c in CHANNELS])
for i, r in enumerate(rows):
    compare(f"original {r['label']}", r["samples"], np.asarray(file_values[i]))

# Average reference over the voltage channels; the status row stays in its place, unchanged.
rows = run(preset("Average Reference"))
raw = mne_raw().set_eeg_reference("average", projection=False)
ref = raw.get_data()
expect("average labels", [r["label"] for r in rows],
       [c[0] if c[2] is None else c[0] + "-Avg" for c in CHANNELS])
for i, r in enumerate(rows):
    compare(f"average {r['label']}", r["samples"], ref[i])
    expect(f"average unit {r['label']}", r["unit"], CHANNELS[i][1] if CHANNELS[i][2] is None else "uV")

# Referential to Cz with its own (zero) row shown.
rows = run(preset("Referential", referenceChannelIndex=5))
ref = mne_raw().set_eeg_reference(ref_channels=["Cz"], projection=False).get_data()
expect("referential labels", [r["label"] for r in rows],
       [c[0] if c[2] is None else c[0] + "-Cz" for c in CHANNELS])
for i, r in enumerate(rows):
    compare(f"referential {r['label']}", r["samples"], ref[i])

# Bipolar: rows in ascending order, then the status channel.
links = [("C3", "Cz", 2), ("Fp1", "F7", 0), ("F7", "T3", 1), ("T3", "O1", 3), ("Cz", "O1", 4)]
index = {c[0]: i for i, c in enumerate(CHANNELS)}
pairs = [{"id": str(uuid.uuid4()).upper(), "firstChannelIndex": index[a], "secondChannelIndex": index[b],
          "outputLabel": f"{a}-{b}", "order": order} for a, b, order in links]
rows = run(preset("Bipolar", bipolarPairs=pairs))
by_order = sorted(links, key=lambda link: link[2])
bipolar = mne.set_bipolar_reference(mne_raw(), anode=[a for a, _, _ in by_order],
                                    cathode=[b for _, b, _ in by_order], drop_refs=True)
expect("bipolar labels", [r["label"] for r in rows], [f"{a}-{b}" for a, b, _ in by_order] + ["Status"])
ids = {p["outputLabel"]: p["id"] for p in pairs}
for r in rows[:-1]:
    compare(f"bipolar {r['label']}", r["samples"], bipolar.get_data(picks=[r["label"]])[0])
    expect(f"bipolar id {r['label']}", r.get("derivedChannelID"), ids[r["label"]])
compare("bipolar Status", rows[-1]["samples"], np.asarray(file_values[index["Status"]]))

failures.finish("montage rows equal MNE")
