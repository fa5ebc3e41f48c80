"""The EDF/BDF header reader against MNE-Python for every external recording: channel labels,
samples per record of every signal, record count and duration, which signal is the annotation
signal, which is the BDF trigger channel, and the onset of the first data record (MNE's own TAL
pattern over the annotation signal it reads)."""
import os
import re
import warnings

import oracle

EXTERNAL = oracle.require_external()
np, mne, mne_edf = oracle.require("numpy", "mne", "mne.io.edf.edf")
_read_segment_file = mne_edf._read_segment_file
PROBE = oracle.program("nevoscan-probe")

warnings.simplefilter("ignore")
failures = oracle.Failures()


def check(name, ours, theirs):
    failures.equal(name, ours, theirs, theirs="MNE")


def first_tal_onset(raw):
    """The onset of the first TAL in the annotation signal, found with MNE's TAL pattern."""
    extras = raw._raw_extras[0]
    data = _read_segment_file(np.empty((0, raw.n_times)), np.empty(0, int), 0, 0, int(raw.n_times),
                              extras, raw._filenames[0], np.ones((0, 1)), None)
    chan = data[0].ravel()
    if chan.dtype == np.int32:
        tals = chan.view(np.uint8).reshape(-1, 4)[:, :3].ravel().tobytes()
    else:
        c = chan.astype(np.int64)
        tals = np.uint8([c % 256, c // 256]).flatten("F").tobytes()
    match = re.search(rb"([+-]\d+\.?\d*)(\x15(\d+\.?\d*))?(\x14.*?)\x14\x00", tals)
    return float(match.group(1))


files = oracle.external_recordings()
if not files:
    failures.add("no EDF or BDF files in the external folder")
for name in files:
    path = os.path.join(EXTERNAL, name)
    try:
        h = oracle.reply(PROBE, "header", path)
    except oracle.ProbeError as e:
        failures.add(f"{name}: {e}")
        continue
    reader = mne.io.read_raw_bdf if name.lower().endswith(".bdf") else mne.io.read_raw_edf
    raw = reader(path, preload=False, verbose="error")
    extras = raw._raw_extras[0]
    channels = h["channels"]

    check(f"{name} record count", h["numberOfDataRecords"], int(extras["n_records"]))
    check(f"{name} record duration", h["durationOfDataRecord"], float(extras["record_length"][0]))
    check(f"{name} samples per record", [c["samplesPerDataRecord"] for c in channels],
          [int(n) for n in extras["n_samps"]])
    check(f"{name} annotation signals", [c["index"] for c in channels if c["isAnnotationChannel"]],
          [int(i) for i in extras["tal_idx"]])
    signals = [c for c in channels if not c["isAnnotationChannel"]]
    check(f"{name} labels", [c["label"] for c in signals], raw.ch_names)
    check(f"{name} sample rates", [c["sampleRate"] for c in signals],
          [float(n) / float(extras["record_length"][0]) for i, n in enumerate(extras["n_samps"])
           if i not in extras["tal_idx"]])
    check(f"{name} trigger channels", [c["label"] for c in signals if c.get("isTriggerStatusChannel")],
          [ch for ch, t in zip(raw.ch_names, raw.get_channel_types()) if t == "stim"])
    check(f"{name} data offset", h["headerBytes"], int(extras["data_offset"]))
    if extras["tal_idx"].size and h["reserved"].upper()[:5] in ("EDF+C", "EDF+D", "BDF+C", "BDF+D"):
        check(f"{name} first record onset", h["firstRecordOnsetSeconds"], first_tal_onset(raw))
    else:
        check(f"{name} first record onset", h["firstRecordOnsetSeconds"], 0.0)
    print(f"{name}: {len(channels)} signals, {h['numberOfDataRecords']} records of "
          f"{h['durationOfDataRecord']} s, first onset {h['firstRecordOnsetSeconds']}")

failures.finish()
