"""The analysis export files of every external recording read back by Python's csv and json
modules: the time-domain CSV's RMS, mean and variance per channel against NumPy on the same
microvolt samples (`nevoscan-probe samples`, rtol 1e-10: the cells carry 12 significant digits);
the PSD CSV's spectrum and band cells against the JSON record of the same export, and its
"# frequency_resolution" line against NumPy's spacing of each channel's bins (to the nine decimals
of the frequency_resolution_hz cells, which it must equal); the spectrogram
CSV's quoted, multi-line channel metadata JSON, its row count, its dB cells and its resolution line
against the spacing of its frequency cells."""
import csv
import glob
import io
import json
import os
import shutil
import tempfile

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
WINDOW = 8.0


def export(kind, path, start, duration):
    """The files of one export kind, by extension: {"csv": text, "json": text, ...}."""
    out = tempfile.mkdtemp(prefix="nevoscan-export-")
    shutil.rmtree(out)
    try:
        oracle.reply(PROBE, "export", kind, path, start, duration, out)
        files = {}
        for name in glob.glob(os.path.join(out, "*")):
            with open(name, "rb") as f:
                files[os.path.splitext(name)[1][1:]] = f.read()
        return files
    finally:
        shutil.rmtree(out, ignore_errors=True)


def table(text):
    """(comment rows, header, data rows) as Python's csv reader splits the file."""
    rows = list(csv.reader(io.StringIO(text.decode("utf-8"), newline="")))
    comments = [r for r in rows if r and r[0].startswith("#")]
    body = [r for r in rows if r and not r[0].startswith("#")]
    return comments, body[0], body[1:]


def check_time_domain(failures, name, path, traces):
    files = export("time-domain-signal-metrics", path, 0, WINDOW)
    record = json.loads(files["json"])
    failures.equal(f"{name}: time-domain JSON keys", len(record), 8)
    _, header, rows = table(files["csv"])
    failures.equal(f"{name}: time-domain columns", len(header), 28)
    by_label = {t["label"]: np.asarray(t["samples"], dtype=float) for t in traces if t["unit"] == "uV"}
    failures.equal(f"{name}: time-domain rows", len(rows), len(record["analysis"]["channelResults"]))
    for row in rows:
        cells = dict(zip(header, row))
        x = by_label.get(cells["channel"])
        if x is None or len(x) == 0:
            failures.add(f"{name}: no samples for exported channel {cells['channel']!r}")
            continue
        case = f"{name} {cells['channel']}"
        failures.equal(f"{case} sample_count", int(cells["sample_count"]), len(x))
        mean = x.sum() / len(x)
        failures.close(f"{case} rms", [float(cells["rms"])], [np.sqrt(np.mean(x * x))], rtol=1e-10, atol=1e-12)
        failures.close(f"{case} mean", [float(cells["mean"])], [mean], rtol=1e-10, atol=1e-9)
        failures.close(f"{case} variance", [float(cells["variance"])], [np.mean((x - mean) ** 2)], rtol=1e-10,
                       atol=1e-12)


def check_power_spectrum(failures, name, path):
    files = export("research-power-spectrum", path, 0, WINDOW)
    record = json.loads(files["json"])
    failures.equal(f"{name}: PSD JSON keys", sorted(record),
                   sorted(["product", "exportType", "exportedAt", "recordingDisplayName", "anonymizedRecordingId",
                           "analysis", "provenance", "disclaimer", "infraslowWarning"]))
    comments, header, rows = table(files["csv"])
    failures.equal(f"{name}: PSD columns", len(header), 31)
    failures.check(f"{name}: PSD ends without a line feed", not files["csv"].endswith(b"\n"))
    results = {c["channelLabel"]: c for c in record["analysis"]["channelResults"]}
    psd = {}
    bands = {}
    for row in rows:
        cells = dict(zip(header, row))
        if cells["section"] == "psd":
            psd.setdefault(cells["channel"], []).append((float(cells["frequency_hz"]), float(cells["psd"])))
        else:
            bands.setdefault(cells["channel"], []).append(cells)
    failures.equal(f"{name}: PSD channels", sorted(psd), sorted(l for l, c in results.items() if c["frequencies"]))
    check_resolution_line(failures, f"{name}: PSD", comments, header, rows,
                          [c["frequencies"] for c in record["analysis"]["channelResults"]])
    for label, points in psd.items():
        channel = results[label]
        ours = np.asarray(points)
        failures.close(f"{name} {label} frequencies", ours[:, 0], channel["frequencies"], atol=5.0001e-7)
        failures.close(f"{name} {label} densities", ours[:, 1], channel["powerSpectralDensity"], rtol=1e-11)
        for cells, power in zip(bands.get(label, []), channel["bandPowers"]):
            failures.equal(f"{name} {label} band", cells["band"], power["band"])
            if power.get("validity", {}).get("status") == "valid":
                failures.close(f"{name} {label} {power['band']} absolute", [float(cells["absolute_power"])],
                               [power["absolutePower"]], rtol=1e-11)
            else:
                failures.equal(f"{name} {label} {power['band']} withheld", cells["absolute_power"], "")


def resolution_values(comments):
    """The numbers of the "# frequency_resolution" line: "0.390625000 Hz" or "Mixed: a, b Hz"."""
    cells = [r for r in comments if r[0] == "# frequency_resolution"]
    if len(cells) != 1 or len(cells[0]) != 2 or not cells[0][1].endswith(" Hz"):
        return None
    text = cells[0][1][:-3]
    if text.startswith("Mixed: "):
        text = text[len("Mixed: "):]
    return text.split(", ")


def check_resolution_line(failures, case, comments, header, rows, channel_frequencies):
    written = resolution_values(comments)
    if not failures.check(f"{case} resolution line", written is not None, f"{comments!r:.300}"):
        return
    spacings = set()
    for frequencies in channel_frequencies:
        f = np.asarray(frequencies, dtype=float)
        if f.size > 1:
            spacings.add("%.9f" % np.median(np.diff(f)))
    failures.equal(f"{case} resolution line against NumPy's bin spacing", written, sorted(spacings, key=float))
    column = header.index("frequency_resolution_hz")
    failures.equal(f"{case} resolution line against the column", written,
                   sorted({r[column] for r in rows}, key=float))


def check_spectrogram(failures, name, path):
    files = export("spectrogram", path, 0, WINDOW)
    comments, header, rows = table(files["csv"])
    failures.equal(f"{name}: spectrogram columns", len(header), 13)
    metadata = [r for r in comments if r[0] == "# channel_metadata_json"]
    if not failures.check(f"{name}: one metadata line", len(metadata) == 1, f"{len(metadata)} found"):
        return
    entries = json.loads(metadata[0][1])
    failures.check(f"{name}: metadata entries", len(entries) > 0, "none")
    labels = {r[0] for r in rows}
    failures.equal(f"{name}: spectrogram channels", sorted(labels), sorted({e["channelLabel"] for e in entries}))
    spacings = set()
    for label in labels:
        f = np.unique(np.asarray([float(r[2]) for r in rows if r[0] == label]))
        if f.size > 1:
            spacings.add("%.9f" % np.median(np.diff(f)))
    failures.equal(f"{name}: spectrogram resolution line against NumPy's bin spacing", resolution_values(comments),
                   sorted(spacings, key=float))
    powers = np.asarray([float(r[3]) for r in rows])
    failures.check(f"{name}: finite dB cells", np.isfinite(powers).all() and (powers >= -180).all(),
                   f"min {powers.min() if powers.size else 'none'}")


def main():
    oracle.require_external()
    failures = oracle.Failures()
    for name in oracle.external_recordings():
        path = os.path.join(oracle.external_dir(), name)
        traces = oracle.reply(PROBE, "samples", path, 0, WINDOW)["traces"]
        check_time_domain(failures, name, path, traces)
        check_power_spectrum(failures, name, path)
        check_spectrogram(failures, name, path)
    failures.finish("analysis export CSV and JSON files read back by csv/json and agree with NumPy")


if __name__ == "__main__":
    main()
