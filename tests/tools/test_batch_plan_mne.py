"""The Batch Handoff window plan against a Python reference and MNE-Python: `nevoscan-probe
batch-plan` opens the wizard on a stored draft over two imported external recordings. Segment
starts equal the reference's, and, the shorter tail aside, MNE's make_fixed_length_events(raw,
duration=L, overlap=L*P/100) places every segment within one sample. The draft the wizard saves
back, read from the workspace document by json.load, holds every window mode as stored and the
same windows it planned."""
import json
import os
import tempfile

import batch_plan_reference
import oracle

RECORDINGS = ["test_generator.edf", "test_utf8.edf"]
SEGMENTS = [(30.0, 50.0), (7.0, 0.0), (4.5, 25.0), (10.0, 75.0), (1.0, 95.0)]
MODES = ["Fixed window for all recordings", "Per-recording windows", "Full recording segments",
         "Reviewed windows", "Saved Windows", "Manual window list"]


def stored_draft(root):
    with open(os.path.join(root, "research_workspace.json"), encoding="utf-8") as f:
        return json.load(f)["batchHandoffDraft"]


def plan_of(probe, root, work, draft):
    path = os.path.join(work, "draft.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(draft, f)
    return oracle.reply(probe, "batch-plan", root, path)


def main():
    mne, np = oracle.require("mne", "numpy")
    oracle.require_external()
    probe = oracle.program("nevoscan-probe")
    check = oracle.Failures()
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, "root")
        os.makedirs(root)
        ids, raws = [], []
        for name in RECORDINGS:
            path = os.path.join(oracle.external_dir(), name)
            ids.append(oracle.reply(probe, "import", path, root)["id"])
            raws.append(mne.io.read_raw_edf(path, preload=False, verbose="error"))

        for length, overlap in SEGMENTS:
            draft = {"schemaVersion": "1.2", "selectedRecordingIds": ids, "windowMode": "Full recording segments",
                     "segmentLengthSeconds": length, "overlapPercent": overlap}
            reply = plan_of(probe, root, work, draft)
            case = f"{length} s at {overlap} %"
            for rid, raw in zip(ids, raws):
                ours = [w for w in reply["windows"] if w["recordingId"] == rid]
                duration = raw.n_times / raw.info["sfreq"]
                reference = batch_plan_reference.segments(duration, length, overlap)
                check.equal(f"{case}: segment starts of {rid}", [w["startSeconds"] for w in ours],
                            [s[1] for s in reference], "reference")
                check.equal(f"{case}: tails of {rid}",
                            [any("tail" in t for t in w["warnings"]) for w in ours], [s[3] for s in reference],
                            "reference")
                events = mne.make_fixed_length_events(raw, duration=length, overlap=length * overlap / 100)
                theirs = (events[:, 0] - raw.first_samp) / raw.info["sfreq"]
                full = np.array([w["startSeconds"] for w in ours if w["durationSeconds"] + 1e-9 >= length])
                if check.equal(f"{case}: full segments of {rid}", len(full), len(theirs), "MNE"):
                    worst = float(np.max(np.abs(full - theirs))) if len(full) else 0.0
                    check.check(f"{case}: starts of {rid} within one sample of MNE",
                                worst <= 1 / raw.info["sfreq"] + 1e-12, f"off by {worst} s")
            check.equal(f"{case}: short tails counted", reply["shortTailCount"],
                        sum(1 for w in reply["windows"] if any("tail" in t for t in w["warnings"])))

        # Every window mode, through the wizard's own save, read back by json.load.
        for mode in MODES:
            draft = {"schemaVersion": "1.2", "outputMode": "ultimatePackage", "selectedRecordingIds": ids,
                     "windowMode": mode, "segmentLengthSeconds": 20, "overlapPercent": 25,
                     "includePSD": False, "skipExcludedWindows": False,
                     "windowDefinitions": [
                         {"id": "0E000000-0000-4000-8000-000000000001", "recordingId": ids[0],
                          "recordingAnonymizedId": "x", "windowId": "own-id", "windowLabel": "Manual Window",
                          "startSeconds": 2.5, "durationSeconds": 4, "sourceMode": "Raw",
                          "channelMode": "Common channels", "selectedChannels": [], "skipExcludedWindows": True,
                          "status": "ready", "warnings": []}]}
            reply = plan_of(probe, root, work, draft)
            check.check(f"{mode}: the wizard's draft saved", reply.get("saved") is True)
            saved = stored_draft(root)
            check.equal(f"{mode}: window mode", saved["windowMode"], mode)
            check.equal(f"{mode}: schema", saved["schemaVersion"], "1.2")
            check.equal(f"{mode}: output", saved["outputMode"], "ultimatePackage")
            check.equal(f"{mode}: switches", (saved["includePSD"], saved["skipExcludedWindows"]), (False, False))
            check.equal(f"{mode}: needs review", saved["needsReview"], mode == "Reviewed windows")
            check.equal(f"{mode}: recordings", saved["selectedRecordingIds"], ids)
            check.equal(f"{mode}: windows saved as planned",
                        [(w["windowId"], w["startSeconds"], w["durationSeconds"]) for w in saved["windowDefinitions"]],
                        [(w["windowId"], w["startSeconds"], w["durationSeconds"]) for w in reply["windows"]])
            # Maps are stored flat: key, value, key, value, ...
            check.equal(f"{mode}: channel maps cover the library", sorted(saved["perRecordingChannelLabels"][0::2]),
                        sorted(ids))
            if mode == "Fixed window for all recordings":
                check.equal("fixed: range restored from the stored window",
                            [(w["startSeconds"], w["durationSeconds"]) for w in reply["windows"]], [(2.5, 4.0)] * 2)
            if mode == "Manual window list":
                check.equal("manual: its own window id kept", [w["windowId"] for w in reply["windows"]], ["own-id"])
    check.finish()


if __name__ == "__main__":
    main()
