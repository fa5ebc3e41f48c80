"""EDF+D and BDF+D fixtures written by edf_fixtures.py into a private temporary folder: the reader's
segments, skipped records and record counts, and the timeline's gaps, junctions and texts."""
import os
import tempfile

import edf_fixtures as fx
import oracle

PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
check = failures.equal


def probe(command, path):
    return oracle.run(PROBE, command, path, exit_codes=(0, 2))[1]


def seg(first, count, start, duration):
    return {"firstRecord": first, "recordCount": count, "startSeconds": start, "durationSeconds": duration}


NOTICE_TAIL = (". EDF+ does not allow that overlap, so {} not shown or analysed; every other record keeps its time "
               "from the file, and the copies keep every record.")

with tempfile.TemporaryDirectory(prefix="nevoscan-edfd-") as tmp:
    os.chmod(tmp, 0o700)

    def fixture(name, onsets, bdf=False, duration=1.0, **kw):
        signals = [fx.Signal("Fp1", 4, digital=(-8388608, 8388607) if bdf else (-32768, 32767)),
                   fx.annotation_signal(10, bdf)]
        return fx.write(os.path.join(tmp, name), signals, onsets=onsets, duration=duration,
                        reserved="BDF+D" if bdf else "EDF+D", bdf=bdf, **kw)

    # Two runs with a gap; the file's own onsets start at 100 s.
    path = fixture("gap.edf", [100, 101, 105, 106])
    h, t = probe("header", path), probe("timeline", path)
    check("gap first onset", h["firstRecordOnsetSeconds"], 100.0)
    check("gap segments", h["discontinuousSegments"], [seg(0, 2, 0.0, 2.0), seg(2, 2, 5.0, 2.0)])
    check("gap skipped", "skippedRecords" in h, False)
    check("gap gaps", t["gaps"], [{"startSeconds": 2.0, "durationSeconds": 3.0, "text": "3 s"}])
    check("gap junctions", t["junctions"], [])
    check("gap summary", t.get("gapSummary"), "1 gap, 3 s without data")
    check("gap list", t["segmentListText"], "00:00-00:02, 00:05-00:07")

    # A record that starts before the previous one ends is skipped; a junction marks the place.
    path = fixture("overlap.bdf", [0, 1, 1.5, 2], bdf=True)
    h, t = probe("header", path), probe("timeline", path)
    check("overlap bytes per sample", h["bytesPerSample"], 3)
    check("overlap skipped", h.get("skippedRecords"), [2])
    check("overlap segments", h["discontinuousSegments"], [seg(0, 2, 0.0, 2.0), seg(3, 1, 2.0, 1.0)])
    check("overlap gaps", t["gaps"], [])
    check("overlap junctions", t["junctions"], [{"timeSeconds": 2.0, "skippedRecords": 1}])
    check("overlap notice", t["skippedRecordsNotice"],
          "1 data record starts before the previous one ends (at 00:02)" + NOTICE_TAIL.format("it is"))
    check("overlap label", t["overlappingRecordsLabel"], "1 overlapping record not shown")

    # Eight overlapping records, each followed by a gap: eight junctions, six places and "2 more".
    onsets = []
    for i in range(8):
        onsets += [i * 70.0, i * 70.0 + 1, i * 70.0 + 0.5]
    onsets.append(560.0)
    path = fixture("many.edf", onsets)
    t = probe("timeline", path)
    check("many junction count", len(t["junctions"]), 8)
    check("many notice", t["skippedRecordsNotice"],
          "8 data records start before the previous one ends (at 00:02, 01:12, 02:22, 03:32, 04:42, 05:52, and 2 "
          "more)" + NOTICE_TAIL.format("they are"))
    check("many gap summary", t.get("gapSummary"), "8 gaps, 9 min 4 s without data")
    check("many list", t["segmentListText"], "00:00-00:02, 01:10-01:12, 02:20-02:22, 03:30-03:32, and 5 more")

    # A writer that rounds the record duration (0.0390625 s written as 0.039062) and onsets with
    # seven decimals: the records still follow each other within the tolerance.
    exact = [k * 0.0390625 for k in range(64)]
    path = fixture("rounded.edf", [f"+{x:.7f}" for x in exact], duration=0.039062, duration_field="0.039062")
    h = probe("header", path)
    check("rounded segments", [s["recordCount"] for s in h["discontinuousSegments"]], [64])

    # A negative record count: the count comes from the file size.
    path = fixture("negative.edf", [0, 1, 3], record_count_field="-1")
    h = probe("header", path)
    check("negative count", h["numberOfDataRecords"], 3)
    check("negative segments", h["discontinuousSegments"], [seg(0, 2, 0.0, 2.0), seg(2, 1, 3.0, 1.0)])

    # No records at all: empty segments, nothing skipped.
    path = fixture("empty.edf", [], records=0)
    h = probe("header", path)
    check("empty segments", h["discontinuousSegments"], [])
    check("empty skipped", "skippedRecords" in h, False)

    # Time-keeping faults.
    timekeeping = ("The EDF+ / BDF+ timekeeping is missing or inconsistent: every data record must start with its "
                   "onset, and EDF+C and BDF+C records must follow each other without gaps or overlaps. The app "
                   "cannot safely align samples and events.")
    for name, onsets in (("nan.edf", [0, "nan"]), ("text.edf", [0, "one"])):
        check(name, probe("header", fixture(name, onsets)), {"error": timekeeping})
    path = fx.write(os.path.join(tmp, "noannot.edf"), [fx.Signal("Fp1", 4)], records=2, reserved="EDF+D")
    check("EDF+D without annotation signal", probe("header", path), {"error": timekeeping})
    path = fx.write(os.path.join(tmp, "plusc.edf"), [fx.Signal("Fp1", 4), fx.annotation_signal()],
                    onsets=[0, 1, 2.5], reserved="EDF+C")
    check("EDF+C with a gap", probe("header", path), {"error": timekeeping})

failures.finish()
