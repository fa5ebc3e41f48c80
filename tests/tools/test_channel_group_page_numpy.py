"""The Channel Group Band Power Comparison page's summaries (`nevoscan-probe page "Channel Group Band
Power Comparison"`, construction defaults: one group of the given channels, Windows A and B) against
NumPy and scipy.stats.sem over the per-channel band powers the same page published: for every window
and band the mean, median and SEM of the valid channel values, absolute and relative, and the cells
the summary table shows ("%.5g", "%.2f%%", "valid/all"). A single valid channel has an SEM of 0.
The windows follow the construction rule: A at 0 s, B right after it, moved earlier to end inside the
recording. On every external recording."""
import json
import math
import os
import subprocess

import oracle

np, stats = oracle.require("numpy", "scipy.stats")
PROBE = oracle.program("nevoscan-probe")
MODULE = "Channel Group Band Power Comparison"


def page(path, length, channels):
    out = subprocess.run([PROBE, "page", MODULE, path, "0", str(length)] + [str(c) for c in channels],
                         capture_output=True)
    if out.returncode != 0:
        raise oracle.ProbeError(out.stderr.decode(errors="replace"))
    return json.loads(out.stdout)


def sem(values):
    return 0.0 if len(values) < 2 else float(stats.sem(values, ddof=1))


def expected_cells(mean, median, error, relative, valid, count, usable):
    def absolute(v):
        return "%.5g" % v if usable and math.isfinite(v) else "Unavailable"
    return [["Mean absolute", absolute(mean)], ["Median absolute", absolute(median)],
            ["SEM absolute", absolute(error)],
            ["Mean relative", "%.2f%%" % (relative * 100) if usable and math.isfinite(relative) else "Unavailable"],
            ["Valid channels", f"{valid}/{count}"]]


def check(failures, case, ours, duration, length):
    if "summaries" not in ours:
        failures.add(f"{case}: no result ({ours.get('inlineWarnings')})")
        return
    d = max(length, 1.0)
    windows = [(w["label"], w["startTime"], w["duration"]) for w in ours["windows"]]
    failures.equal(f"{case} windows", windows,
                   [("Window A", 0.0, d), ("Window B", min(max(duration - d, 0.0), d), d)])
    compared = 0
    for s in ours["summaries"]:
        key = (s["windowLabel"], s["regionName"], s["band"])
        rows = [v for v in ours["channelValues"]
                if (v["windowLabel"], v["regionName"], v["band"]) == key and v["valid"]]
        failures.equal(f"{case} {key} valid channels", s["validChannelCount"], len(rows))
        if not rows:
            continue
        absolute = np.array([v["absolutePower"] for v in rows], dtype=float)
        relative = np.array([v["relativePower"] for v in rows], dtype=float)
        failures.close(f"{case} {key} mean", s["meanAbsolutePower"], float(np.mean(absolute)), rtol=1e-12)
        failures.close(f"{case} {key} median", s["medianAbsolutePower"], float(np.median(absolute)), rtol=1e-12)
        failures.close(f"{case} {key} sem", s["semAbsolutePower"], sem(absolute), rtol=1e-9, atol=1e-300)
        failures.close(f"{case} {key} mean relative", s["meanRelativePower"], float(np.mean(relative)), rtol=1e-12)
        failures.close(f"{case} {key} median relative", s["medianRelativePower"], float(np.median(relative)),
                       rtol=1e-12)
        failures.close(f"{case} {key} sem relative", s["semRelativePower"], sem(relative), rtol=1e-9, atol=1e-300)
        failures.equal(f"{case} {key} cells", s["cells"],
                       expected_cells(s["meanAbsolutePower"], s["medianAbsolutePower"], s["semAbsolutePower"],
                                      s["meanRelativePower"], s["validChannelCount"], s["channelCount"],
                                      s["valid"] and s["validChannelCount"] >= 1))
        compared += 1
    if compared == 0:
        failures.add(f"{case}: no summary with valid channel values")


def main():
    oracle.require_external()
    failures = oracle.Failures()
    for name in oracle.external_recordings():
        path = os.path.join(oracle.external_dir(), name)
        header = oracle.reply(PROBE, "header", path)
        duration = header["numberOfDataRecords"] * header["durationOfDataRecord"]
        signals = [c["index"] for c in header["channels"] if not c.get("isAnnotationChannel")]
        length = min(duration / 2, 30.0)
        check(failures, name, page(path, length, signals[:6]), duration, length)
    failures.finish("channel group summaries equal NumPy and scipy.stats.sem over the page's channel values")


if __name__ == "__main__":
    main()
