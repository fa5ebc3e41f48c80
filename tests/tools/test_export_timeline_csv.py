"""The timeline, aperiodic, channel group and Recording Overview exports of `nevoscan-probe export`
on external recordings, read back by Python's own csv and json modules: every CSV parses as RFC 4180
(the channel group's pretty-printed parameters are one cell spanning several lines), every data row
has the header's number of cells, the JSON documents parse, the Recording Overview's dB cells
equal NumPy's 10*log10 of the float32 grid stored in the folder's analysis.json (floored at
1e-18, "%.6f"), and the timeline and time-frequency exports cut their bins as their pages do: a
target of 12 bins for the Band Power Timeline, 10 for Time-Frequency Analysis."""
import base64
import csv
import io
import json
import math
import os
import tempfile

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

CASES = [("Newtest17-256.bdf", 5, 40), ("test_generator.edf", 0, 60)]
TARGET_BINS = {"band-power-timeline": 12, "time-frequency-analysis": 10}
COLUMNS = {"band-power-timeline": 32, "time-frequency-analysis": 32, "aperiodic-spectral-slope": 30, "channel-group-band-power-comparison": 52}


def export(kind, name, start, duration, out):
    code, result = oracle.run(PROBE, "export", kind, os.path.join(oracle.external_dir(), name), start, duration,
                              out, exit_codes=(0, 2))
    if code != 0:
        failures.add(f"{name} {kind}: {result}")
        return []
    return result["artifacts"]


def records(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(io.StringIO(f.read())))


def table(rows):
    """The header and the data rows: records that are not comment lines."""
    data = [r for r in rows if r and not r[0].startswith("#")]
    return data[0], data[1:]


def check_csv(case, path, columns):
    rows = records(path)
    header, data = table(rows)
    failures.equal(f"{case} header width", len(header), columns)
    bad = [i for i, r in enumerate(data) if len(r) != len(header)]
    failures.check(f"{case} rows", not bad, f"rows {bad[:5]} differ from the header's {len(header)} cells")
    failures.check(f"{case} has rows", data, "no data rows")
    return rows, header, data


def bin_samples(rate, duration, target, samples):
    """The bin length in samples for a window of `duration` s at `rate` Hz and a target bin count:
    at least 16 samples and 1 s, the window over the target (at least 2), at most 30 s."""
    shortest = max(16 / rate, 1.0)
    seconds = min(max(shortest, duration / max(target, 2)), 30.0)
    return min(max(math.floor(rate * seconds + 0.5), 16), samples)


def check_bins(case, kind, header, data, duration):
    cells = [dict(zip(header, r)) for r in data]
    first = cells[0]["channel"]
    ours = {int(c["sample_count"]) for c in cells if c["channel"] == first}
    rate = float(cells[0]["sample_rate_hz"])
    starts = [int(c["start_sample_index"]) for c in cells if c["channel"] == first]
    samples = max(starts) - min(starts) + max(ours)
    expected = bin_samples(rate, duration, TARGET_BINS[kind], samples)
    failures.equal(f"{case} bin length (target {TARGET_BINS[kind]} bins)", sorted(ours), [expected])


def main():
    oracle.require_external()
    for name, start, duration in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            for kind, width in COLUMNS.items():
                out = os.path.join(tmp, kind)
                for artifact in export(kind, name, start, duration, out):
                    path = os.path.join(out, artifact["name"])
                    case = f"{name} {kind} {artifact['title']}"
                    if path.endswith(".json"):
                        with open(path, encoding="utf-8") as f:
                            failures.equal(f"{case} product", json.load(f).get("product"), "EEG Nevoscan")
                    elif path.endswith(".csv"):
                        rows, header, data = check_csv(case, path, width)
                        if kind in TARGET_BINS and data:
                            check_bins(case, kind, header, data, duration)
                        if kind == "channel-group-band-power-comparison":
                            cell = [r for r in rows if r and r[0] == "# parameters_json"]
                            if failures.check(f"{case} parameters", len(cell) == 1 and len(cell[0]) == 2,
                                              f"{cell!r:.200}"):
                                failures.check(f"{case} parameters JSON", "selectedBands" in json.loads(cell[0][1]))

            out = os.path.join(tmp, "overview")
            artifacts = export("recording-overview-bundle", name, start, duration, out)
            if not artifacts:
                continue
            folder = os.path.join(out, artifacts[0]["name"])
            with open(os.path.join(folder, "analysis.json"), encoding="utf-8") as f:
                analysis = json.load(f)
            frequencies = len(analysis["frequencies"])
            columns = analysis["columns"]
            rows, header, data = check_csv(f"{name} overview", os.path.join(folder, "recording-overview.csv"),
                                           9 + frequencies)
            grid = np.frombuffer(base64.b64decode(analysis["power"]), dtype="<f4").astype(np.float64)
            grid = grid.reshape(len(analysis["rows"]), len(columns), frequencies)
            failures.equal(f"{name} overview lines", len(data), len(analysis["rows"]) * len(columns))
            expected, ours = [], []
            for i, row in enumerate(data):
                r, c = divmod(i, len(columns))
                if columns[c]["windowCount"] < 1:
                    failures.check(f"{name} overview empty column {c}", row[8] == "no data" and
                                   all(cell == "" for cell in row[9:]), f"{row[8:12]}")
                    continue
                expected.extend(float(f"{10 * np.log10(max(v, 1e-18)):.6f}") for v in grid[r, c])
                ours.extend(float(cell) for cell in row[9:])
            failures.close(f"{name} overview dB", ours, expected, atol=2e-6)
            with open(os.path.join(folder, "recording-overview.csv"), "rb") as f:
                failures.check(f"{name} overview final line feed", f.read().endswith(b"\n"))
    failures.finish()


main()
