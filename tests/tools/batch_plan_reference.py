"""The Batch Handoff window plan and Check Before Export written plainly in Python: the reference
the oracle check compares segment starts with, and the other side of bench/compare.sh batch-plan.
Recordings are dicts {"id", "anonymizedRecordingId", "durationSeconds", "channels": [{"index",
"label", "sampleRate", "valid"}], "excluded": [(start, duration)]}."""

TOLERANCE = 1e-9  # the planner's rounding slack, in seconds

SHORT_TAIL = "Shorter final tail segment; direct comparability may be reduced."
SKIPPED = "Skipped because this window overlaps an Excluded Window."
OVERLAP = "This window overlaps an Excluded Window and will be generated because skip is off."


def segments(duration, length, overlap):
    """(index, start, duration, is_short_tail) of every segment, as the planner cuts them."""
    out = []
    if not (duration > 0 and length > 0 and 0 <= overlap < 100):
        return out
    step = length * (1 - overlap / 100)
    limit = duration - TOLERANCE
    if not (step > 0 and limit > 0):
        return out
    t, index = 0.0, 1
    while True:
        part = min(duration - t, length)
        out.append((index, t, part, part + TOLERANCE < length))
        if t + part >= duration:
            break
        index += 1
        following = t + step
        if not (following > t and following < limit):
            break
        t = following
    return out


def plan(recordings, length, overlap, skip=True):
    """The windows of a segment plan over the recordings, common channels by label."""
    common = None
    for r in recordings:
        counts = {}
        for c in r["channels"]:
            if c["valid"]:
                counts[c["label"]] = counts.get(c["label"], 0) + 1
        unique = {label for label, n in counts.items() if n == 1}
        common = unique if common is None else common & unique
    labels = sorted(common or [])
    windows = []
    for position, r in enumerate(recordings, start=1):
        first = {}
        for c in r["channels"]:
            if c["valid"] and c["label"] not in first:
                first[c["label"]] = c["index"]
        indexes = [first[label] for label in labels if label in first]
        names = [label for label in labels if label in first]
        for index, start, part, tail in segments(r["durationSeconds"], length, overlap):
            warnings = [SHORT_TAIL] if tail else []
            overlaps = any(start < s + d and s < start + part for s, d in r["excluded"])
            status, disposition = "ready", "no-overlap"
            if overlaps and skip:
                status, disposition = "skipped", "skipped-overlap"
                warnings.append(SKIPPED)
            elif overlaps:
                disposition = "generated-with-overlap-warning"
                warnings.append(OVERLAP)
            windows.append({"recordingId": r["id"], "recordingAnonymizedId": r["anonymizedRecordingId"],
                            "windowId": "r%03d-w%04d" % (position, index), "windowLabel": "Segment %d" % index,
                            "startSeconds": start, "durationSeconds": part, "selectedChannelIndexes": indexes,
                            "selectedChannels": names, "status": status, "warnings": warnings,
                            "exclusionDisposition": disposition})
    return windows


def preflight(recordings, windows):
    """(ready, warning, blocked, issues) as Check Before Export counts them for Raw windows."""
    by_id = {r["id"]: r for r in recordings}
    ready = warning = blocked = 0
    issues = []
    for w in windows:
        if w["status"] == "skipped":
            continue
        r = by_id.get(w["recordingId"])
        if r is None:
            issues.append(("blocked", w["windowId"], "Recording is not available."))
            blocked += 1
            continue
        bad = False
        eligible = {c["index"]: c for c in r["channels"] if c["valid"]}
        if not eligible:
            issues.append(("blocked", w["windowId"], "Recording has no eligible signal channels."))
            bad = True
        if w["startSeconds"] < 0:
            issues.append(("blocked", w["windowId"], "Window start must be greater than or equal to 0 seconds."))
            bad = True
        if w["durationSeconds"] <= 0:
            issues.append(("blocked", w["windowId"], "Window duration must be greater than 0 seconds."))
            bad = True
        if r["durationSeconds"] < w["startSeconds"] + w["durationSeconds"]:
            issues.append(("blocked", w["windowId"], "Window exceeds recording duration."))
            bad = True
        rates = {"%.9g" % eligible[i]["sampleRate"] for i in w["selectedChannelIndexes"] if i in eligible}
        if len(rates) > 1:
            issues.append(("blocked", w["windowId"], "Selected channels do not share one sample rate."))
            bad = True
        warned = False
        for text in w["warnings"]:
            if "skipped because" in text.lower():
                continue
            issues.append(("warning", w["windowId"], text))
            warned = True
        if bad:
            blocked += 1
        elif warned:
            warning += 1
        else:
            ready += 1
    return ready, warning, blocked, issues
