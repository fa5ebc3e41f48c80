"""The Time-Domain Signal Metrics page's texts (`nevoscan-probe page`) against a transcription of the
page's text rules in Python over NumPy's metrics of the same microvolt samples (`nevoscan-probe
samples`), byte for byte: the Signal Metrics table, the parameter rows, the charts' spoken values,
the subtitle, the analysed-channels line and the saved run's summary. The page runs under a
decimal-comma locale (de_DE.UTF-8, compiled into a private folder when the system has none), which
must not reach any of its texts.

The metrics follow the module's two passes with sequential sums (numpy.cumsum), so the numbers are
the same doubles and every text can be compared exactly."""
import math
import os
import shutil
import subprocess
import tempfile

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
MODULE = "Time-Domain Signal Metrics"
MU = "\u00b5"


def decimal_comma_environment(folder):
    """An environment whose locale is de_DE.UTF-8; skips when none can be had."""
    env = dict(os.environ, LC_ALL="de_DE.UTF-8")
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "de_de.utf8" in available:
        return env
    if shutil.which("localedef") is None:
        oracle.skip("no de_DE.UTF-8 locale and no localedef to compile one")
    made = subprocess.run(["localedef", "-c", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                          capture_output=True)
    if not os.path.isdir(os.path.join(folder, "de_DE.UTF-8")):
        oracle.skip(f"de_DE.UTF-8 could not be compiled ({made.stderr.decode(errors='replace').strip()})")
    env["LOCPATH"] = folder
    return env


def page(env, path, start, length):
    out = subprocess.run([PROBE, "page", MODULE, path, str(start), str(length)], capture_output=True, env=env)
    if out.returncode != 0:
        raise oracle.ProbeError(out.stderr.decode(errors="replace"))
    import json
    return json.loads(out.stdout)


# ---- the module's metrics over NumPy ----

def metrics(x, rate):
    n = len(x)
    total = np.cumsum(x)[-1]
    mean = total / n
    squares = np.cumsum(x * x)[-1]
    deviations = np.cumsum((x - mean) * (x - mean))[-1]
    lo, hi = float(x.min()), float(x.max())
    prev, cur = x[:-1], x[1:]
    crossings = int(np.count_nonzero(((prev < 0) & (cur >= 0)) | ((prev > 0) & (cur <= 0))))
    tolerance = max((hi - lo) * 0.000001, 0.000000001)
    near = max(np.count_nonzero(np.abs(x - lo) <= tolerance), np.count_nonzero(np.abs(x - hi) <= tolerance))
    variance = deviations / n
    return {
        "mean": float(mean), "min": lo, "max": hi, "range": hi - lo,
        "rms": math.sqrt(max(squares / n, 0.0)), "variance": float(variance),
        "zeroRate": crossings / (n / rate),
        "flat": bool(hi - lo <= max(abs(mean) * 0.000000001, 0.000000001) or variance <= 0.000000000001),
        "clip": bool(n >= 16 and lo < hi and near / n >= 0.05),
    }


# ---- the page's text rules ----

def metric_value_text(v):
    if not math.isfinite(v):
        return "Unavailable"
    return ("%.3f" if abs(v) >= 1 else "%.5f") % v


def flagged(b):
    return "Flagged" if b else "Not flagged"


def metric_values(m):
    return [metric_value_text(m["rms"]), metric_value_text(m["range"]), metric_value_text(m["variance"]),
            "%.3f" % m["zeroRate"], metric_value_text(m["mean"]),
            metric_value_text(m["min"]) + " / " + metric_value_text(m["max"]), "Unavailable",
            flagged(m["flat"]), flagged(m["clip"])]


METRIC_TITLES = [f"RMS ({MU}V)", f"Peak-to-peak ({MU}V)", f"Variance ({MU}V\u00b2)", "Zero crossings/s",
                 f"Mean ({MU}V)", f"Min / Max ({MU}V)", "Line-noise estimate", "Flatline indicator",
                 "Clipping indicator"]


def clock_text(seconds):
    s = max(int(math.floor(seconds + 0.5)), 0)
    if s < 3600:
        return "%02d:%02d" % (s // 60, s % 60)
    return "%02d:%02d:%02d" % (s // 3600, (s % 3600) // 60, s % 60)


def duration_text(seconds):
    if not math.isfinite(seconds) or seconds < 0:
        return "Unavailable"
    if seconds >= 3600:
        return "%.1f h" % (seconds / 3600)
    if seconds >= 60:
        return "%d min" % int(seconds // 60)
    return "%.9g s" % seconds


def parameter_rows(p):
    return [["Recording", p["recordingLabel"]], ["Selected channels", ", ".join(p["selectedChannelLabels"])],
            ["Start time", "%.2f s" % p["startTime"]], ["Duration", "%.2f s" % p["duration"]],
            ["Sample rate", p["sampleRateSummary"]],
            ["Result units", f"Amplitude {MU}V; variance {MU}V\u00b2; zero crossings / s. Original units and actual "
                             "sample bounds are saved per channel."],
            ["Montage/reference", p["montageReferenceState"]], ["Filter/downsample", p["filterDownsampleState"]],
            ["Data source", "Raw | Original Recording Data"]]


def check_window(failures, env, name, path, start, length):
    ours = page(env, path, start, length)
    case = f"{name}@{start:g}+{length:g}"
    failures.equal(f"{case}: decimal point of the process", ours["processDecimalPoint"], ",")
    failures.equal(f"{case}: status", ours["status"]["kind"], "upToDate")
    analysis = ours.get("analysis")
    if not failures.check(f"{case}: result", analysis is not None, ours.get("notices")):
        return
    traces = {t["channelIndex"]: t for t in oracle.reply(PROBE, "samples", path, start, length)["traces"]}
    results = analysis["channelResults"]
    expected_rows, metric_parts, range_parts = [], [], []
    for position, result in enumerate(results):
        trace = traces[result["channelIndex"]]
        m = metrics(np.asarray(trace["samples"], dtype=float), trace["sampleRate"])
        expected_rows.append({"name": result["channelLabel"], "values": metric_values(m)})
        if position < 8:
            metric_parts.append("%s RMS %.1f, peak to peak %.1f" % (result["channelLabel"], m["rms"], m["range"]))
        if position < 24:
            range_parts.append("%s lowest %.0f, highest %.0f" % (result["channelLabel"], m["min"], m["max"]))
    table = ours["table"]
    failures.equal(f"{case}: columns", table["columns"],
                   [{"title": t, "isText": t.endswith("indicator")} for t in METRIC_TITLES])
    failures.equal(f"{case}: table rows", table["rows"], expected_rows)
    failures.equal(f"{case}: metric rows", ours["metricRows"],
                   [[[t, v] for t, v in zip(METRIC_TITLES, row["values"])] for row in expected_rows])
    failures.equal(f"{case}: parameters", ours["parameters"], parameter_rows(analysis["parameters"]))
    failures.equal(f"{case}: metric chart", ours["charts"]["metric"]["value"], "; ".join(metric_parts))
    failures.equal(f"{case}: range chart", ours["charts"]["range"]["value"], "; ".join(range_parts))
    failures.equal(f"{case}: range chart height", ours["charts"]["range"]["height"], 25 * min(len(results), 24) + 22)
    labels = analysis["parameters"]["selectedChannelLabels"]
    count = len(traces)
    failures.equal(f"{case}: subtitle", ours["subtitle"],
                   "probe | %s to %s | %s" % (clock_text(start), clock_text(start + length),
                                              "1 channel" if count == 1 else f"{count} channels"))
    failures.equal(f"{case}: analysed channels", ours["analyzedChannels"], ", ".join(labels) or "None")
    failures.equal(f"{case}: run summary", ours["runSummary"], ", ".join(labels) + " - " + duration_text(length))


def main():
    oracle.require_external()
    failures = oracle.Failures()
    with tempfile.TemporaryDirectory(prefix="nevoscan-locale-") as folder:
        env = decimal_comma_environment(folder)
        for name in oracle.external_recordings():
            path = os.path.join(oracle.external_dir(), name)
            header = oracle.reply(PROBE, "header", path)
            duration = header["numberOfDataRecords"] * header["durationOfDataRecord"]
            for start, length in ((0.0, min(duration, 120.0)), (duration / 3, min(duration / 2, 90.0))):
                check_window(failures, env, name, path, start, length)
    failures.finish("time-domain page texts equal their transcription over NumPy under de_DE.UTF-8")


if __name__ == "__main__":
    main()
