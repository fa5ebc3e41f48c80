"""The Workspace section against Python's own reading of the stored documents: on a probe-made
root (`import`, `seed-runs`, `seed-workspace`, a second handoff record sharing the first one's
folder), `nevoscan-probe overview ROOT` gives the counts and the newest lines that Python computes
from research_workspace.json and recordings.json (handoffs once per folder, the record without a
recording winning; bad channels summed; newest first, equal times by id). The saved window
editor's bounds (`window-bounds`) match an exact interval rule in fractions (start >= 0, end after
it, at most 1e-6 s past the recording). The project record (`project-record`) is pretty JSON with
sorted keys, carries anonymised ids and no display name, is stored in the export store and reads
"Saved locally and verified."."""
import json
import os
import subprocess
import tempfile
from fractions import Fraction

import oracle

PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
HANDOFF_TYPES = {"Research Handoff", "Research Handoff Bundle", "Research Handoff Package",
                 "Ultimate Research Handoff Package"}


def probe(*args):
    out = subprocess.run([PROBE, *args], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def chosen_handoffs(records):
    groups = {}
    for r in records:
        if r["exportType"] not in HANDOFF_TYPES:
            continue
        groups.setdefault(r["localPath"], []).append(r)
    out = []
    for group in groups.values():
        without = [r for r in group if "recordingId" not in r]
        if without:
            out.append(without[0])
            continue
        best = group[0]
        for r in group[1:]:
            if r["createdAt"] > best["createdAt"]:
                best = r
        out.append(best)
    return out


def expected(root):
    with open(os.path.join(root, "research_workspace.json")) as f:
        w = json.load(f)
    counts = {
        "analysisHistory": len(w["analysisRuns"]),
        "preprocessingRuns": len(w["preprocessingRuns"]),
        "researchHandoffs": len(chosen_handoffs(w["exportRecords"])),
        "analysisParameterPresets": len(w["parameterPresets"]),
        "preprocessingPresets": len(w["preprocessingPresets"]),
        "channelGroupPresets": len(w["regionPresets"]),
        "savedWindows": len(w["savedWindows"]),
        "excludedWindows": len(w["excludedWindows"]),
        "badChannelDecisions": sum(len(r.get("badChannels", [])) for r in w["preprocessingRuns"]),
        "projectWorkspace": len(w["projects"]),
        "batchHandoff": None,
    }
    lines = [("analysis-" + r["id"].upper(), r["savedAt"]) for r in w["analysisRuns"]]
    lines += [("preprocessing-" + r["id"].upper(), r["updatedAt"]) for r in w["preprocessingRuns"]]
    lines += [("handoff-" + r["id"].upper(), r["createdAt"]) for r in chosen_handoffs(w["exportRecords"])]
    lines.sort(key=lambda line: line[0])
    lines.sort(key=lambda line: line[1], reverse=True)  # stable: equal times keep the id order
    return counts, [line[0] for line in lines[:8]]


def check_overview(root):
    counts, ids = expected(root)
    got = probe("overview", root)
    failures.check(f"counts {got['counts']} != {counts}", got["counts"] == counts)
    failures.check(f"recent {[r['id'] for r in got['recent']]} != {ids}", [r["id"] for r in got["recent"]] == ids)
    kinds = {r["kind"] for r in got["recent"]}
    failures.check(f"kinds {kinds}", kinds == {"analysis", "preprocessing", "handoff"})


def check_bounds():
    duration = "19.9"
    cases = [("0", "19.9"), ("0", "19.9000005"), ("0", "19.900002"), ("19.9", "19.9"), ("-0.5", "3"),
             ("5", "4"), ("1.25", "19.8999999")]
    got = probe("window-bounds", duration, *[v for c in cases for v in c])
    d = Fraction(duration)
    for (start, end), verdict in zip(cases, got):
        s, e = Fraction(start), Fraction(end)
        inside = s >= 0 and e > s and e <= d + Fraction(1, 10**6)
        failures.check(f"canSave {start}..{end}: {verdict['canSave']} != {inside}", verdict["canSave"] == inside)
        problem = None if inside else "Window bounds no longer match the recording."
        failures.check(f"problem {start}..{end}: {verdict['problem']}", verdict["problem"] == problem)


def sorted_keys_everywhere(value):
    if isinstance(value, dict):
        keys = list(value.keys())
        return keys == sorted(keys) and all(sorted_keys_everywhere(v) for v in value.values())
    if isinstance(value, list):
        return all(sorted_keys_everywhere(v) for v in value)
    return True


def check_project_record(root, display_name):
    got = probe("project-record", root)
    failures.check(f"status {got['status']!r}", got["status"] == "Saved locally and verified.")
    failures.check(f"path {got['path']}", os.path.basename(got["path"]) == "project-manifest.json")
    stored = got["stored"]
    failures.check(f"stored {stored}", stored.startswith(os.path.join(root, "ResearchExports")))
    with open(stored, encoding="utf-8") as f:
        text = f.read()
    document = json.loads(text)
    failures.check("not pretty printed", "\n" in text and text.lstrip().startswith("{"))
    failures.check("keys not sorted", sorted_keys_everywhere(document))
    failures.check("the display name reached the project record", display_name not in text)
    with open(os.path.join(root, "recordings.json")) as f:
        anonymised = [r["anonymizedRecordingId"] for r in json.load(f)["recordings"]]
    failures.check("no anonymised recording id in the project record", any(a in text for a in anonymised))
    with open(os.path.join(root, "research_workspace.json")) as f:
        w = json.load(f)
    kept = [r for r in w["exportRecords"] if r["exportType"] == "Project Record"]
    failures.check(f"{len(kept)} project records stored", len(kept) == 1)
    failures.check("the project record reached the project's exports",
                   all(r["id"] not in p["exportRecordIds"] for r in kept for p in w["projects"]))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "root")
        os.makedirs(root)
        sample = subprocess.run([PROBE, "sample", tmp], capture_output=True, text=True, check=True).stdout.strip()
        subprocess.run([PROBE, "import", sample, root], capture_output=True, check=True)
        probe("seed-runs", root)
        probe("seed-workspace", root)
        # A second record of the first handoff's folder, linked to a recording and newer: the
        # newer one stands for the folder (both name a recording).
        path = os.path.join(root, "research_workspace.json")
        with open(path) as f:
            w = json.load(f)
        first = next(r for r in w["exportRecords"] if r["exportType"] == "Research Handoff")
        twin = dict(first)
        twin["id"] = "00000000-0000-4000-8000-0000000000AB"
        twin["createdAt"] = "2030-01-01T00:00:00Z"
        w["exportRecords"].append(twin)
        with open(path, "w") as f:
            json.dump(w, f, indent=2, sort_keys=True)
        check_overview(root)
        check_bounds()
        with open(os.path.join(root, "recordings.json")) as f:
            recording = json.load(f)["recordings"][0]
        check_project_record(root, recording.get("displayName") or "\u0000never")
    failures.finish()


if __name__ == "__main__":
    main()
