"""The built-in sample recording against MNE-Python: `nevoscan-probe sample ROOT` writes the file
under ROOT/SampleRecording/; MNE reads it without a warning as 20 data channels at 256 Hz over
300 s with the seven stage annotations, and its microvolt values equal those of our own sample
reader (`nevoscan-probe samples`) and the 0.1 uV digital steps. A second run writes the same bytes."""
import hashlib
import os
import subprocess
import tempfile
import warnings

import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

LABELS = ["Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz",
          "C4", "T4", "T5", "P3", "Pz", "P4", "T6", "O1", "O2", "ECG"]
ANNOTATIONS = [
    (0.0, 0.0, "Synthetic demo recording (computer-generated)"),
    (1.0, 0.0, "Eyes closed"),
    (60.0, 0.0, "Eyes open"),
    (120.0, 0.0, "Eyes closed"),
    (180.0, 60.0, "Hyperventilation"),
    (240.0, 0.0, "Recovery, eyes closed"),
    (270.0, 5.0, "Muscle artefact"),
]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_sample(root):
    """`nevoscan-probe sample ROOT` prints the written file's path on one line."""
    out = subprocess.run([PROBE, "sample", root], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def main():
    with tempfile.TemporaryDirectory() as tmp:
        path = write_sample(tmp)
        failures.equal("path", path, os.path.join(tmp, "SampleRecording", "EEG-Nevoscan-Sample-Scalp-EEG.edf"))
        failures.equal("file size", os.path.getsize(path), 3116032)
        first = sha256(path)

        mne.set_log_level("WARNING")
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            raw = mne.io.read_raw_edf(path, preload=True, verbose="WARNING")
        failures.equal("MNE warnings", [str(w.message) for w in caught], [])
        failures.equal("channels", raw.ch_names, LABELS)
        failures.equal("sampling rate", raw.info["sfreq"], 256.0)
        failures.equal("samples", raw.n_times, 76800)
        failures.equal("highpass", raw.info["highpass"], 0.1)
        failures.equal("lowpass", raw.info["lowpass"], 70.0)
        ours_annotations = [(float(a["onset"]), float(a["duration"]), a["description"]) for a in raw.annotations]
        failures.equal("annotations", ours_annotations, ANNOTATIONS, "the file should hold")

        data = raw.get_data(units="uV")
        # The file's own digital values, decoded here: 0.1 uV per step.
        with open(path, "rb") as f:
            body = np.frombuffer(f.read()[5632:], dtype=np.uint8).reshape(300, 10368)
        digital = body[:, : 20 * 512].copy().view("<i2").reshape(300, 20, 256).transpose(1, 0, 2).reshape(20, -1)
        failures.close("MNE values against the digital steps", data, digital / 10.0, rtol=1e-12, atol=1e-9)

        _, ours = oracle.run(PROBE, "samples", path, 0, 300)
        traces = ours["traces"]
        failures.equal("our channels", [t["label"] for t in traces], LABELS)
        if len(traces) == 20:
            failures.close("our values against MNE", [t["samples"] for t in traces], data, rtol=1e-12, atol=1e-9)

        # A second run replaces the file with the same bytes.
        write_sample(tmp)
        failures.equal("second run", sha256(path), first)
        failures.equal("folder", sorted(os.listdir(os.path.dirname(path))), ["EEG-Nevoscan-Sample-Scalp-EEG.edf"])
        print(f"sha256 {first}")
    failures.finish()


if __name__ == "__main__":
    main()
