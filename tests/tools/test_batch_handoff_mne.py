"""Ultimate Research Handoff Package against its own scripts and MNE-Python: `nevoscan-probe
batch-handoff` builds a batch over two external recordings and three windows, cancelled after its
first child and then resumed. The resumed run reuses the verified first child without loading it
again, and the batch folder it ends with passes its own scripts/verify_checksums.py (run by this
interpreter from another working directory), which lists every visible file but the index itself
and fails on a changed or a missing child file. scripts/load_all_mne.py loads every child, and
each child holds the samples MNE reads from its source file."""
import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

import oracle

WINDOWS = [
    ("test_generator.edf", 0.0, 5.0),
    ("test_generator.edf", 10.0, 4.0),
    ("test_utf8.edf", 0.0, 10.0),
]


def verify(folder):
    run = subprocess.run([sys.executable, os.path.join(folder, "scripts", "verify_checksums.py")],
                         capture_output=True, text=True, cwd="/")
    return run.returncode, run.stdout


def visible_files(root):
    found = []
    for folder, folders, names in os.walk(root):
        folders[:] = [f for f in folders if not f.startswith(".")]
        for name in names:
            path = os.path.join(folder, name)
            if not name.startswith(".") and os.path.isfile(path) and not os.path.islink(path):
                found.append(os.path.relpath(path, root).replace(os.sep, "/"))
    return sorted(found)


def load_module(path):
    found = importlib.util.spec_from_file_location("load_mne_batch_child", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def main():
    mne, _ = oracle.require("mne", "numpy")
    oracle.require_external()
    probe = oracle.program("nevoscan-probe")
    check = oracle.Failures()
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "batch")
        args = []
        for name, start, duration in WINDOWS:
            args += [os.path.join(oracle.external_dir(), name), str(start), str(duration)]
        code, summary = oracle.run(probe, "batch-handoff", out, *args)
        check.equal("probe exit code", code, 0)
        check.equal("first run statuses", summary["first"]["statuses"], ["generated", "cancelled", "cancelled"])
        check.equal("first run kind", summary["first"]["packageKind"], "full-batch-child-handoff-package-partial")
        check.equal("first run loads", summary["first"]["loads"], 1)
        check.equal("resumed statuses", summary["resumed"]["statuses"], ["generated"] * 3)
        check.equal("resumed kind", summary["resumed"]["packageKind"], "full-batch-child-handoff-package")
        check.equal("resumed run loads only the windows it generates", summary["resumed"]["loads"], 2)
        check.check("the first child is reused untouched", summary["reusedUntouched"] is True)

        index = json.load(open(os.path.join(out, "batch-checksums.json"), encoding="utf-8"))
        listed = [entry["path"] for entry in index["files"]]
        expected = [p for p in visible_files(out) if p != "batch-checksums.json"]
        check.equal("index lists every visible file but itself", listed, expected)
        check.check("index lists batch-manifest.json", "batch-manifest.json" in listed)
        code, text = verify(out)
        check.equal("verifier exit code on the finished batch", code, 0)
        check.equal("verifier pass line", text.strip(), f"Checksum verification passed for {len(listed)} files.")

        manifest = json.load(open(os.path.join(out, "batch-manifest.json"), encoding="utf-8"))
        children = [item["bundleRelativePath"] for item in manifest["items"]]
        check.equal("three distinct child folders", len(set(children)), 3)
        signal = children[1] + "/signals/selected-window-long.csv"
        for damage in ("change", "remove"):
            copy = os.path.join(work, damage)
            shutil.copytree(out, copy)
            target = os.path.join(copy, signal)
            if damage == "change":
                data = bytearray(open(target, "rb").read())
                data[len(data) // 2] ^= 1
                open(target, "wb").write(bytes(data))
            else:
                os.remove(target)
            code, text = verify(copy)
            check.equal(f"verifier exit code after a {damage}d child file", code, 1)
            line = ("- checksum mismatch " if damage == "change" else "- missing ") + signal
            check.check(f"verifier names the {damage}d file", line in text.splitlines(), text)
            shutil.rmtree(copy)

        run = subprocess.run([sys.executable, os.path.join(out, "scripts", "load_all_mne.py")],
                             capture_output=True, text=True, cwd="/")
        check.equal(f"load_all_mne.py exit code ({run.stderr.strip()[-300:]})", run.returncode, 0)
        check.check("batch loader count line", "Loaded verified Research Handoff RawArray objects: 3" in run.stdout,
                    run.stdout)
        for item, (name, start, duration) in zip(manifest["items"], WINDOWS):
            child = os.path.join(out, item["bundleRelativePath"])
            check.equal(f"{item['windowId']} manifest checksum",
                        hashlib.sha256(open(os.path.join(child, "metadata", "manifest.json"), "rb").read()).hexdigest(),
                        item["checksum"])
            raw = load_module(os.path.join(child, "scripts", "load_mne.py")).load_bundle(child)
            reference = mne.io.read_raw_edf(os.path.join(oracle.external_dir(), name), preload=True, verbose="error")
            first = round(start * reference.info["sfreq"])
            expected = reference.get_data()[:, first:first + raw.n_times]
            check.close(f"{item['windowId']}: samples of {name} from {start} s in volts", raw.get_data(), expected,
                        rtol=1e-9, atol=1e-13)
    check.finish()


if __name__ == "__main__":
    main()
