"""The staged de-identified import of every external recording, through `nevoscan-probe import`,
checked with MNE-Python: the picked file's SHA-256 is unchanged; the stored copy lies where the
library row says, ends in ".edf" and is read by MNE without a warning; its signal samples equal
the original's exactly; its header bytes 8-183 hold the anonymous fields; the row's channels
are the stored file's (labels included); the file annotations the row holds are the ones MNE
reads from the stored copy. `nevoscan-probe launch` then leaves the library and staging as they
are. With --name the recording is saved under that name."""
import hashlib
import os
import tempfile
import warnings

import oracle

EXTERNAL = oracle.require_external()
np, mne = oracle.require("numpy", "mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

ANONYMOUS = (b"X X X X".ljust(80) + b"Startdate X X X X".ljust(80) + b"01.01.85" + b"00.00.00")


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def read(path, bdf):
    """MNE's reading of the file and the warnings it gave."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        reader = mne.io.read_raw_bdf if bdf else mne.io.read_raw_edf
        raw = reader(path, preload=True, verbose="warning")
    return raw, [str(w.message) for w in caught]


files = oracle.external_recordings()
if not files:
    failures.add("no EDF or BDF files in the external folder")
for name in files:
    picked = os.path.join(EXTERNAL, name)
    bdf = name.lower().endswith(".bdf")
    before = sha256(picked)
    with tempfile.TemporaryDirectory(prefix="import-mne-") as root:
        try:
            rec = oracle.reply(PROBE, "import", picked, root)
        except oracle.ProbeError as e:
            failures.add(f"{name}: {e}")
            continue
        failures.equal(f"{name} picked file SHA-256", sha256(picked), before, theirs="before the import")
        stored = os.path.join(root, rec["sandboxRelativePath"])
        failures.equal(f"{name} stored path", rec["sandboxRelativePath"], f"Recordings/{rec['id']}.edf")
        if not failures.check(f"{name} stored copy", os.path.isfile(stored), "missing"):
            continue
        failures.equal(f"{name} format", rec["format"].startswith("BDF"), bdf, theirs="BDF by name")
        with open(stored, "rb") as f:
            copy = f.read()
        with open(picked, "rb") as f:
            original = f.read()
        failures.equal(f"{name} size", len(copy), len(original))
        failures.equal(f"{name} header bytes 8-183", copy[8:184], ANONYMOUS)

        # MNE tells BDF from EDF by the file name's extension only: it reads BDF content stored
        # under ".edf" through a link named ".bdf".
        readable = stored
        if bdf:
            readable = os.path.join(root, "stored-copy.bdf")
            os.symlink(stored, readable)
        ours, ours_warnings = read(readable, bdf)
        theirs, _ = read(picked, bdf)
        failures.equal(f"{name} MNE warnings on the stored copy", ours_warnings, [])
        failures.equal(f"{name} signals", ours.ch_names, theirs.ch_names, theirs="original")
        a, b = ours.get_data(), theirs.get_data()
        failures.check(f"{name} samples", a.shape == b.shape and np.array_equal(a, b),
                       f"stored copy differs from the original ({a.shape} vs {b.shape})")

        # The row's channels are the stored file's.
        header = oracle.reply(PROBE, "header", stored)
        failures.equal(f"{name} channel labels", [c["label"] for c in rec["channels"]],
                       [c["label"] for c in header["channels"]], theirs="stored header")
        failures.equal(f"{name} signal labels", [c["label"] for c in rec["channels"] if not c["isAnnotationChannel"]],
                       ours.ch_names, theirs="MNE on the stored copy")
        failures.equal(f"{name} channel count", rec["channelCount"], len(ours.ch_names))

        # File annotations (from the annotation signal; the Status triggers are not MNE annotations).
        failures.equal(f"{name} annotation count", rec["annotationCount"], len(rec["annotations"]))
        from_file = [x for x in rec["annotations"] if x["source"] != "BDF Status"]
        if from_file:
            failures.equal(f"{name} annotations", len(from_file), len(ours.annotations), theirs="MNE")
            if len(from_file) == len(ours.annotations):
                failures.close(f"{name} annotation onsets", [x["onsetSeconds"] for x in from_file],
                               ours.annotations.onset, atol=1e-6)
        onsets = [x["onsetSeconds"] for x in rec["annotations"]]
        failures.equal(f"{name} annotation order", onsets, sorted(onsets))

        launched = oracle.reply(PROBE, "launch", root)
        failures.equal(f"{name} launch", launched, {"recordings": [rec["id"]], "staging": []})
        print(f"{name}: {rec['format']}, {rec['channelCount']} signals, {rec['annotationCount']} annotations, "
              f"{len(ours.annotations)} read by MNE from the copy")

# --name saves the recording under that name, as the naming step would; the library row holds it.
if files:
    with tempfile.TemporaryDirectory(prefix="import-named-") as root:
        rec = oracle.reply(PROBE, "import", os.path.join(EXTERNAL, files[0]), root, "--name", "Night 1")
        failures.equal("--name display name", rec["displayName"], "Night 1")

failures.finish()
