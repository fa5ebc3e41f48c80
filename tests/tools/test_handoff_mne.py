"""Research Handoff against MNE-Python: a handoff built by `nevoscan-probe handoff` from external
recordings loads with its own scripts/load_mne.py (run by this interpreter, MNE 1.3) and gives the
samples, channel types, sampling rate and annotations MNE reads from the source file itself. The
checksum verifier passes on the untouched folder and fails after any byte of any listed file
changes, on a listed path that leaves the folder, and on an empty index; the loader refuses the
same damage before it builds anything. Every JSON, CSV and TSV input of the loaders parses with
Python's own json and csv, and the loader scripts are the same bytes in every handoff. A batch
folder around one child needs batch-manifest.json listed, and its batch loader loads the child.
A recording whose file name, channel labels and annotation texts are built to break out of a string,
a format or a path, or to start a spreadsheet formula, still verifies and loads with its own scripts,
and the texts arrive as data, unchanged."""
import csv
import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

import edf_fixtures
import oracle

WINDOWS = [
    ("test_generator.edf", 0.0, 5.0),
    ("test_generator.edf", 123.4, 7.25),
    ("test_utf8.edf", 0.0, 10.0),
    ("test_utf8.edf", 115.0, 10.0),
]


class Check(oracle.Failures):
    def eq(self, ours, expected, name):
        return self.equal(name, ours, expected)

    def true(self, ok, name):
        return self.check(name, ok, "does not hold")

    def fail(self, name):
        self.add(name)


def load_module(path):
    found = importlib.util.spec_from_file_location("load_mne_under_test", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def build(check, probe, source, start, duration, out):
    code, manifest = oracle.run(probe, "handoff", source, str(start), str(duration), out)
    check.eq(code, 0, f"{os.path.basename(source)} {start}: probe exit code")
    on_disk = json.load(open(os.path.join(out, "metadata", "manifest.json"), encoding="utf-8"))
    check.eq(manifest, on_disk, "printed manifest is metadata/manifest.json")
    return manifest


def compare_with_mne(check, mne, np, source, start, duration, out):
    name = f"{os.path.basename(source)} [{start}, +{duration})"
    loader = load_module(os.path.join(out, "scripts", "load_mne.py"))
    raw = loader.load_bundle(out)
    reference = mne.io.read_raw_edf(source, preload=True, verbose="error")
    contract = json.load(open(os.path.join(out, "metadata", "signal-contract.json"), encoding="utf-8"))
    channels = contract["channels"]
    check.eq(len(channels), len(reference.ch_names), f"{name}: every signal channel")
    check.eq(raw.info["sfreq"], reference.info["sfreq"], f"{name}: sampling rate")
    check.eq(raw.get_channel_types(), reference.get_channel_types(), f"{name}: channel types")
    check.eq(raw.ch_names, [c["id"] for c in channels], f"{name}: channel names are the stable ids")
    first = channels[0]["firstSampleIndex"]
    count = channels[0]["sampleCount"]
    check.eq(first, round(start * reference.info["sfreq"]), f"{name}: first sample index")
    expected = reference.get_data()[:, first:first + count]
    check.true(np.allclose(raw.get_data(), expected, rtol=1e-9, atol=1e-13),
               f"{name}: samples in volts (largest difference "
               f"{float(np.max(np.abs(raw.get_data() - expected))) if expected.shape == raw.get_data().shape else 'shape'})")
    window_end = channels[0]["exclusiveEndSeconds"]
    t0 = channels[0]["firstSampleTimeSeconds"]
    wanted = [(a["onset"], a["description"]) for a in reference.annotations
              if t0 <= a["onset"] < window_end]
    got = [(t0 + o, d) for o, d in zip(raw.annotations.onset, raw.annotations.description)]
    check.eq(len(got), len(wanted), f"{name}: annotations in the window")
    for (go, gd), (wo, wd) in zip(got, wanted):
        check.true(abs(go - wo) < 1e-6, f"{name}: annotation onset {go} vs {wo}")
        check.eq(gd, wd, f"{name}: annotation text")
    description = json.loads(raw.info["description"])
    check.eq(description["signal_contract"], contract, f"{name}: contract kept in the description")
    run = subprocess.run([sys.executable, os.path.join(out, "scripts", "load_mne.py")],
                         capture_output=True, text=True)
    check.eq(run.returncode, 0, f"{name}: load_mne.py run as a program ({run.stderr.strip()[-300:]})")


def parse_inputs(check, out):
    for relative in ("metadata/manifest.json", "metadata/checksums.json", "metadata/signal-contract.json",
                     "metadata/provenance.json", "metadata/parameters.json"):
        with open(os.path.join(out, relative), encoding="utf-8") as handle:
            check.true(isinstance(json.load(handle), dict), f"{relative} is a JSON object")
    for relative, delimiter in (("metadata/channels.tsv", "\t"), ("metadata/events.tsv", "\t"),
                                ("signals/selected-window-long.csv", ",")):
        with open(os.path.join(out, relative), encoding="utf-8", newline="") as handle:
            rows = list(csv.reader(handle, delimiter=delimiter, strict=True))
        check.true(len(rows) >= 1 and all(len(r) == len(rows[0]) for r in rows),
                   f"{relative}: every row has the header's {len(rows[0]) if rows else 0} cells")


def verify(folder):
    run = subprocess.run([sys.executable, os.path.join(folder, "scripts", "verify_checksums.py")],
                         capture_output=True, text=True, cwd="/")
    return run.returncode, run.stdout


def tamper_checks(check, np, scripts, out, work):
    shutil.copy(os.path.join(scripts, "verify_checksums.py"), os.path.join(out, "scripts", "verify_checksums.py"))
    code, text = verify(out)
    listed = json.load(open(os.path.join(out, "metadata", "checksums.json"), encoding="utf-8"))["files"]
    check.eq(code, 0, "verifier passes on the untouched handoff")
    check.eq(text.strip(), f"Checksum verification passed for {len(listed)} files.", "verifier pass line")
    loader = load_module(os.path.join(out, "scripts", "load_mne.py"))
    for number, entry in enumerate(listed):
        copy = os.path.join(work, f"byte-{number}")
        shutil.copytree(out, copy)
        target = os.path.join(copy, entry["path"])
        data = bytearray(open(target, "rb").read())
        at = len(data) // 2
        data[at] = (data[at] + 1) % 256
        open(target, "wb").write(bytes(data))
        code, text = verify(copy)
        check.eq(code, 1, f"verifier fails after one byte of {entry['path']} changes")
        check.true(("checksum mismatch " + entry["path"]) in text, f"verifier names {entry['path']}")
        try:
            loader.validate_bundle(copy)
            check.fail(f"loader accepted a changed {entry['path']}")
        except ValueError:
            pass
        shutil.rmtree(copy)
    for bad_path in ("/etc/hostname", "../outside.txt", "metadata/../../outside.txt", "metadata\\manifest.json"):
        copy = os.path.join(work, "path")
        shutil.copytree(out, copy)
        open(os.path.join(work, "outside.txt"), "w").write("x")
        index_path = os.path.join(copy, "metadata", "checksums.json")
        index = json.load(open(index_path, encoding="utf-8"))
        target = bad_path if bad_path.startswith("/") else os.path.join(copy, "metadata", bad_path)
        content = open(target, "rb").read() if os.path.isfile(target) else b""
        index["files"].append({"path": bad_path, "sha256": hashlib.sha256(content).hexdigest(),
                               "byteCount": len(content)})
        json.dump(index, open(index_path, "w", encoding="utf-8"))
        code, text = verify(copy)
        check.eq(code, 1, f"verifier refuses the listed path {bad_path!r}")
        check.true("unsafe path" in text, f"verifier says why for {bad_path!r}")
        try:
            loader.verify_index(copy, "metadata/checksums.json")
            check.fail(f"loader accepted the listed path {bad_path!r}")
        except ValueError:
            pass
        shutil.rmtree(copy)
    for files in ([], None):
        copy = os.path.join(work, "empty")
        shutil.copytree(out, copy)
        index_path = os.path.join(copy, "metadata", "checksums.json")
        index = json.load(open(index_path, encoding="utf-8"))
        if files is None:
            del index["files"]
        else:
            index["files"] = files
        json.dump(index, open(index_path, "w", encoding="utf-8"))
        code, text = verify(copy)
        check.eq(code, 1, f"verifier refuses an index with files={files!r}")
        shutil.rmtree(copy)


def batch_checks(check, scripts, out, work):
    """A batch folder around one child: the verifier requires batch-manifest.json to be listed, and
    load_all_mne.py loads the generated child and refuses a misspelt status."""
    batch = os.path.join(work, "batch")
    os.makedirs(os.path.join(batch, "scripts"))
    shutil.copytree(out, os.path.join(batch, "bundles", "rec_w1"))
    for name in ("verify_checksums.py", "load_all_mne.py", "requirements.txt"):
        shutil.copy(os.path.join(scripts, name), os.path.join(batch, "scripts", name))
    child_manifest = os.path.join(batch, "bundles", "rec_w1", "metadata", "manifest.json")
    item = {"recordingId": "A", "windowId": "w1", "status": "generated", "bundleRelativePath": "bundles/rec_w1",
            "checksum": hashlib.sha256(open(child_manifest, "rb").read()).hexdigest()}
    skipped = {"recordingId": "A", "windowId": "w2", "status": "skipped"}

    def write_batch(items, listed_manifest=True):
        with open(os.path.join(batch, "batch-manifest.json"), "w", encoding="utf-8") as handle:
            json.dump({"schemaVersion": "1.1", "items": items, "generatedChildBundleCount": 1}, handle)
        entries = []
        for folder, _, names in os.walk(batch):
            for name in names:
                relative = os.path.relpath(os.path.join(folder, name), batch).replace(os.sep, "/")
                if relative == "batch-checksums.json" or (relative == "batch-manifest.json" and not listed_manifest):
                    continue
                content = open(os.path.join(folder, name), "rb").read()
                entries.append({"path": relative, "sha256": hashlib.sha256(content).hexdigest(),
                                "byteCount": len(content)})
        with open(os.path.join(batch, "batch-checksums.json"), "w", encoding="utf-8") as handle:
            json.dump({"algorithm": "SHA-256", "files": sorted(entries, key=lambda e: e["path"])}, handle)

    write_batch([item, skipped], listed_manifest=False)
    code, text = verify(batch)
    check.eq(code, 1, "batch verifier requires batch-manifest.json to be listed")
    check.true("missing checksum entry batch-manifest.json" in text, "batch verifier says which entry is missing")
    write_batch([item, skipped])
    code, text = verify(batch)
    check.eq(code, 0, f"batch verifier passes on a complete batch ({text.strip()})")
    run = subprocess.run([sys.executable, os.path.join(batch, "scripts", "load_all_mne.py")],
                         capture_output=True, text=True, cwd="/")
    check.eq(run.returncode, 0, f"load_all_mne.py loads the batch ({run.stderr.strip()[-300:]})")
    check.true("Loaded verified Research Handoff RawArray objects: 1" in run.stdout, "batch loader count line")
    write_batch([item, dict(skipped, status="skiped")])
    run = subprocess.run([sys.executable, os.path.join(batch, "scripts", "load_all_mne.py")],
                         capture_output=True, text=True, cwd="/")
    check.true(run.returncode != 0 and "unknown child status" in run.stderr, "batch loader refuses a misspelt status")

HOSTILE_LABELS = ["=cmd|' /C calc'", 'Fp1");__import__', "a/b\\..\\c %s%d", "+1);system(", "@SUM(A1)"]
HOSTILE_NOTES = ['he said "stop" \'now\'', "line one\nline two", "');system('rm -rf x')",
                 "=HYPERLINK(\"x\")", "../../etc/passwd %s %n", "__import__('os')"]


def hostile_checks(check, mne, np, probe, scripts, work):
    """Labels, notes and a file name that would run or escape if any script spliced them in. (The
    import's de-identified copy writes annotation texts with their whitespace collapsed.)"""
    rate = 128
    signals = [edf_fixtures.Signal(label, rate, values=lambda k, j, n=n: ((k * rate + j) * (n + 3)) % 4000 - 2000)
               for n, label in enumerate(HOSTILE_LABELS)]
    signals.append(edf_fixtures.annotation_signal(samples=60))
    notes = {k: ("+" + str(k) + ".5\x15\x14" + text + "\x14\x00").encode("utf-8")
             for k, text in enumerate(HOSTILE_NOTES)}
    source = os.path.join(work, "=1+1\");__import__('os').system('x')%s.edf")
    edf_fixtures.write(source, signals, onsets=[float(k) for k in range(8)], reserved="EDF+C",
                       annotations=notes)
    out = os.path.join(work, "hostile")
    build(check, probe, source, 0.0, 8.0, out)
    shutil.copy(os.path.join(scripts, "verify_checksums.py"), os.path.join(out, "scripts", "verify_checksums.py"))
    code, text = verify(out)
    check.eq(code, 0, f"hostile handoff: verifier passes ({text.strip()[-200:]})")
    loader = load_module(os.path.join(out, "scripts", "load_mne.py"))
    try:
        raw = loader.load_bundle(out)
    except Exception as error:  # the whole check depends on it
        check.fail(f"hostile handoff: load_bundle failed: {error}")
        return
    reference = mne.io.read_raw_edf(source, preload=True, verbose="error")
    count = len(raw.times)
    check.true(np.allclose(raw.get_data(), reference.get_data()[:, :count], rtol=1e-9, atol=1e-13),
               "hostile handoff: samples in volts")
    contract = json.load(open(os.path.join(out, "metadata", "signal-contract.json"), encoding="utf-8"))
    check.eq([c["label"] for c in contract["channels"]], HOSTILE_LABELS, "hostile handoff: labels kept as data")
    check.eq(list(raw.annotations.description), [" ".join(note.split()) for note in HOSTILE_NOTES],
             "hostile handoff: notes arrive unchanged")
    run = subprocess.run([sys.executable, os.path.join(out, "scripts", "load_mne.py")],
                         capture_output=True, text=True, cwd="/")
    check.eq(run.returncode, 0, f"hostile handoff: load_mne.py as a program ({run.stderr.strip()[-300:]})")
    check.true(not os.path.exists(os.path.join(work, "x")) and not os.path.exists("/x"),
               "hostile handoff: nothing was run")
    parse_inputs(check, out)


def main():
    mne, np = oracle.require("mne", "numpy")
    oracle.require_external()
    probe = oracle.program("nevoscan-probe")
    check = Check()
    with tempfile.TemporaryDirectory() as work:
        scripts = os.path.join(work, "batch-scripts")
        code, _ = oracle.run(probe, "handoff-scripts", scripts)
        check.eq(code, 0, "handoff-scripts")
        hostile_checks(check, mne, np, probe, scripts, work)
        scripts_seen = {}
        for number, (file_name, start, duration) in enumerate(WINDOWS):
            source = os.path.join(oracle.external_dir(), file_name)
            out = os.path.join(work, f"handoff-{number}")
            build(check, probe, source, start, duration, out)
            compare_with_mne(check, mne, np, source, start, duration, out)
            parse_inputs(check, out)
            for name in ("load_mne.py", "load_eeglab.m", "requirements.txt"):
                content = open(os.path.join(out, "scripts", name), "rb").read()
                check.eq(content, scripts_seen.setdefault(name, content),
                         f"scripts/{name} is the same fixed text in every handoff")
            if number == 0:
                tamper_checks(check, np, scripts, out, work)
                batch_checks(check, scripts, out, work)
    check.finish()


if __name__ == "__main__":
    main()
