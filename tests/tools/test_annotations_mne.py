"""The import's annotation readers against MNE-Python: the annotation signal's onsets, durations
and texts of the external EDF+ files and of a generated file with several TALs in several records
(MNE's read_raw_edf(...).annotations), and the BDF Status triggers of the external BioSemi file
(MNE's find_events over the low 16 bits, every change to a non-zero code)."""
import os
import tempfile
import unicodedata
import warnings

import edf_fixtures
import oracle

np, mne = oracle.require("numpy", "mne")
PROBE = oracle.program("nevoscan-probe")

warnings.simplefilter("ignore")
failures = oracle.Failures()


def shown(text):
    """A text as the reader shows it: canonical form, white space tidied."""
    return " ".join(unicodedata.normalize("NFC", text).split())


def mne_annotations(path):
    """MNE's annotations as sorted (onset, duration or None, text), repeats of onset and text removed."""
    raw = mne.io.read_raw_edf(path, verbose=False)
    out, seen = [], set()
    for onset, duration, text in sorted(zip(raw.annotations.onset, raw.annotations.duration,
                                            raw.annotations.description), key=lambda a: a[0]):
        if (onset, text) in seen:
            continue
        seen.add((onset, text))
        out.append((round(float(onset), 6), float(duration) if duration else None, shown(text)))
    return out


def ours(path):
    reply = oracle.reply(PROBE, "annotations", path)
    annotations = [(round(a["onset"], 6), a.get("duration") or None, a["text"]) for a in reply["annotations"]]
    return annotations, reply["triggers"]


def compare_annotations(name, path):
    mine, _ = ours(path)
    failures.equal(name, mine, mne_annotations(path), theirs="MNE")


with tempfile.TemporaryDirectory() as folder:
    generated = os.path.join(folder, "several.edf")
    edf_fixtures.write(generated, [edf_fixtures.Signal("Fz", 4), edf_fixtures.annotation_signal(120)],
                       onsets=[0, 1, 2], reserved="EDF+C", annotations={
                           0: b"+0.25\x15" b"1.5\x14Eyes closed\x14\x00+0.75\x14Caf\xc3\xa9\x14\x00",
                           1: b"+1.5\x14Photic 10 Hz\x14\x00+1.125\x15" b"0.5\x14\xe4\xb8\xad\xe6\x96\x87\x14\x00",
                           2: b"+2.5\x14blink\x14\x00+0.25\x15" b"1.5\x14Eyes closed\x14\x00",
                       })
    compare_annotations("several.edf", generated)
    mine, _ = ours(generated)
    failures.equal("several.edf count", len(mine), 5)

if oracle.has_external():
    for name in ("test_utf8.edf", "test_generator.edf"):
        compare_annotations(name, os.path.join(oracle.external_dir(), name))

    bdf = os.path.join(oracle.external_dir(), "Newtest17-256.bdf")
    raw = mne.io.read_raw_bdf(bdf, verbose=False)
    events = mne.find_events(raw, stim_channel="Status", consecutive=True, shortest_event=1,
                             initial_event=False, mask=0xFFFF, mask_type="and", verbose=False)
    rate = raw.info["sfreq"]
    theirs = [(int(sample), f"Trigger {int(code)}") for sample, _, code in events]
    _, triggers = ours(bdf)
    mine = [(int(round(t["onset"] * rate)), t["text"]) for t in triggers]
    failures.equal("Newtest17-256.bdf triggers", mine, theirs, theirs="MNE")
    failures.check("Newtest17-256.bdf has triggers", len(mine) > 0)
else:
    print("external recordings not found: only the generated file was compared")

failures.finish("annotations agree with MNE")
