"""The Aperiodic / Spectral Slope page's slope table (`nevoscan-probe page`) against
scipy.stats.linregress on each channel's stored log-log points (log10 of the frequency, the log10
PSD): slope, exponent (-slope), offset (the intercept), R2 (the squared correlation) and RMSE
(the root of the mean squared residual of that line), each written "%.4f", and the number of
residual peaks. A cell must equal the reference text byte for byte unless the reference lies
within 1e-9 of a rounding boundary (either side's text is then accepted). The page runs under a
decimal-comma locale (de_DE.UTF-8, compiled into a private folder when the system has none)."""
import json
import math
import os
import shutil
import subprocess
import tempfile

import oracle

np, stats = oracle.require("numpy", "scipy.stats")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
failures = oracle.Failures()
checked = []
MODULE = "Aperiodic / Spectral Slope Analysis"
CASES = [("test_generator.edf", 0, 60), ("Newtest17-256.bdf", 5, 40), ("test_generator.bdf", 0, 30)]


def decimal_comma_environment(folder):
    env = dict(os.environ, LC_ALL="de_DE.UTF-8")
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "de_de.utf8" in available:
        return env
    if shutil.which("localedef") is None:
        oracle.skip("no de_DE.UTF-8 locale and no localedef to compile one")
    subprocess.run(["localedef", "-c", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                   capture_output=True)
    if not os.path.isdir(os.path.join(folder, "de_DE.UTF-8")):
        oracle.skip("de_DE.UTF-8 could not be compiled")
    env["LOCPATH"] = folder
    return env


def accepted(value, tolerance=1e-9):
    return {"%.4f" % value, "%.4f" % (value - tolerance * max(1, abs(value))),
            "%.4f" % (value + tolerance * max(1, abs(value)))}


def main():
    with tempfile.TemporaryDirectory() as folder:
        env = decimal_comma_environment(folder)
        for name, start, duration in CASES:
            path = oracle.require_external(name)
            out = subprocess.run([PROBE, "page", MODULE, path, str(start), str(duration)], capture_output=True, env=env)
            if not failures.check(f"{name} probe", out.returncode == 0, out.stderr.decode(errors="replace")):
                continue
            reply = json.loads(out.stdout)
            case = f"{name} {start}+{duration} s"
            failures.equal(f"{case} locale", reply["processDecimalPoint"], ",")
            if not failures.check(case, "analysis" in reply, f"no result: {reply.get('inlineWarnings')}"):
                continue
            table = reply["table"]
            failures.equal(f"{case} columns", [c["title"] for c in table["columns"]],
                           ["Slope", "Exponent", "Offset", "R2", "RMSE", "Residual peaks"])
            for row, channel in zip(table["rows"], reply["analysis"]["channelResults"]):
                points = channel["fitPoints"]
                if len(points) < 2:
                    continue
                x = np.log10(np.maximum([p["frequency"] for p in points], 1e-9))
                y = np.asarray([p["logPSD"] for p in points])
                fit = stats.linregress(x, y)
                residual = y - (fit.intercept + fit.slope * x)
                rmse = math.sqrt(float(np.mean(residual * residual)))
                expected = [fit.slope, -fit.slope, fit.intercept, fit.rvalue ** 2, rmse]
                label = f"{case} {row['name']}"
                failures.equal(f"{label} row", row["name"], channel["channelLabel"])
                for title, cell, value in zip(["Slope", "Exponent", "Offset", "R2", "RMSE"], row["values"], expected):
                    failures.check(f"{label} {title}", cell in accepted(value), f"ours {cell!r}, scipy {value!r}")
                    checked.append(cell)
                failures.equal(f"{label} peaks", row["values"][5], str(len(channel["residualPeaks"])))
    failures.finish(f"ok: {len(checked)} slope-table cells")


main()
