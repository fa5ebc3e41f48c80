"""The seal check of saved analysis runs against Python's hashlib: on a probe-made root
(`nevoscan-probe sample`, `import`, `seed-runs`), `nevoscan-probe runcheck ROOT --payload DIR`
writes the sealed bytes of each run; hashlib's SHA-256 of those bytes is the stored checksum, and
Python's json.dumps (keys sorted, compact, "/" written "\\/" as our encoder does) of the same
document gives the same bytes. Then the stored document is changed: one digit of a saved number,
the checksum removed, and a run without snapshot; runcheck says failed with the seal's sentences
and legacy."""
import hashlib
import json
import os
import subprocess
import tempfile

import oracle

PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
MISMATCH = ("Saved result checksum mismatch. Preserve the file and recover from backup; do not present it as a "
            "verified result.")
UNSEALED = "Legacy snapshot has no checksum; its integrity has not been verified."


def probe(*args):
    out = subprocess.run([PROBE, *args], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def states(root):
    return {r["id"]: (r["state"], r["message"]) for r in probe("runcheck", root)}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "root")
        os.makedirs(root)
        sample = subprocess.run([PROBE, "sample", tmp], capture_output=True, text=True, check=True).stdout.strip()
        subprocess.run([PROBE, "import", sample, root], capture_output=True, check=True)
        seeded = probe("seed-runs", root)["runs"]
        sealed, summary_only = seeded
        payloads = os.path.join(tmp, "payloads")
        os.makedirs(payloads)
        checked = {r["id"]: r for r in probe("runcheck", root, "--payload", payloads)}
        failures.equal("intact run", checked[sealed]["state"], "verified")
        failures.equal("summary-only run", checked[summary_only]["state"], "legacy")

        document_path = os.path.join(root, "research_workspace.json")
        with open(document_path, encoding="utf-8") as f:
            document = json.load(f)
        stored = {r["id"]: r.get("completedSnapshotSHA256") for r in document["analysisRuns"]}
        with open(os.path.join(payloads, sealed + ".json"), "rb") as f:
            ours = f.read()
        failures.equal("hashlib over our bytes", hashlib.sha256(ours).hexdigest(), stored[sealed], "stored")
        theirs = json.dumps(json.loads(ours), sort_keys=True, separators=(",", ":"), ensure_ascii=False)
        failures.equal("json.dumps of the document", ours, theirs.replace("/", "\\/").encode("utf-8"), "Python")

        def rewrite(change):
            with open(document_path, encoding="utf-8") as f:
                doc = json.load(f)
            run = next(r for r in doc["analysisRuns"] if r["id"] == sealed)
            change(run)
            with open(document_path, "w", encoding="utf-8") as f:
                json.dump(doc, f)
            for backup in (document_path + ".previous",):
                if os.path.exists(backup):
                    os.remove(backup)

        def one_digit(run):
            channel = run["completedSnapshot"]["spectrum"]["_0"]["channelResults"][0]
            channel["powerSpectralDensity"][3] += 1.0
        rewrite(one_digit)
        failures.equal("one digit changed", states(root).get(sealed), ("failed", MISMATCH))

        rewrite(lambda run: run.pop("completedSnapshotSHA256"))
        failures.equal("missing hash", states(root).get(sealed), ("failed", UNSEALED))
        failures.equal("no snapshot", states(root).get(summary_only), ("legacy", ""))
        print(f"payload {len(ours)} bytes, sha256 {stored[sealed]}")
    failures.finish()


if __name__ == "__main__":
    main()
