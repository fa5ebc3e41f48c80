"""The timeline page's bin tables (`nevoscan-probe page`, Band Power Timeline and Time-Frequency
Analysis) against a transcription of each bin's Welch spectrum in SciPy over the samples `nevoscan-probe
samples` reads: per bin its own samples (start and count as the result records them), the bin's mean
removed exactly, the balanced segment length, 50 % overlap, a symmetric Hann window, each segment's
mean removed, one-sided density; the band powers as bin width times the sum of the band's bins (gamma
with 80 Hz included), relative powers over every bin above 0 Hz. Each cell is then written by the
page's rules ("%.4g" absolute, "%.1f%%" relative, "Unavailable", the lead cell) and must equal the
page's cell byte for byte, except where the reference value lies within its float64 tolerance of a
rounding boundary (either side's text is then accepted). The page runs under a decimal-comma locale
(de_DE.UTF-8, compiled into a private folder when the system has none), which must not reach its
texts; the row names and the captions and footnotes are checked too."""
import json
import math
import os
import shutil
import subprocess
import tempfile

import oracle

np, signal = oracle.require("numpy", "scipy.signal")
PROBE = oracle.program("nevoscan-probe")
oracle.require_external()
failures = oracle.Failures()
checked = []

BANDS = [("infraslow", "Infraslow", 0.016, 0.1), ("delta", "Delta", 0.5, 4), ("theta", "Theta", 4, 8),
         ("alpha", "Alpha", 8, 13), ("beta", "Beta", 13, 30), ("gamma", "Gamma", 30, 80)]
CASES = [("test_generator.edf", 0, 60), ("Newtest17-256.bdf", 5, 40), ("test_generator.edf", 12.5, 120)]
MODULES = ["Band Power Timeline", "Time-Frequency Analysis"]


def decimal_comma_environment(folder):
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


def page(env, module, path, start, duration):
    out = subprocess.run([PROBE, "page", module, path, str(start), str(duration)], capture_output=True, env=env)
    if out.returncode != 0:
        raise oracle.ProbeError(out.stderr.decode(errors="replace"))
    return json.loads(out.stdout)


def segment_length(n, fs):
    target = max(int(math.floor(2 * fs + 0.5)), 64)
    p = 1
    while p < target:
        p *= 2
    if p <= n:
        return p
    q = 1
    while q * 2 <= n:
        q *= 2
    return q


def bin_powers(x, fs):
    """Per band (absolute, its tolerance, relative, its tolerance) or None when the band is withheld."""
    length = segment_length(len(x), fs)
    window = signal.windows.hann(length, sym=True)
    f, psd = signal.welch(oracle.exact_mean_removed(x), fs=fs, window=window, nperseg=length,
                          noverlap=length // 2, nfft=length, detrend="constant", scaling="density")
    tolerance = oracle.density_tolerance(x, window, length, fs, psd)
    width = fs / length
    positive = f > 0
    total, total_tol = width * psd[positive].sum(), width * tolerance[positive].sum()
    out = {}
    for key, _, lower, upper in BANDS:
        inside = (f >= lower) & ((f <= upper) if key == "gamma" else (f < upper))
        if not (inside.any() and f[-1] >= upper and (key != "infraslow" or width <= 0.016)):
            out[key] = None
            continue
        a, a_tol = width * psd[inside].sum(), width * tolerance[inside].sum()
        r = a / total if total > 0 else None
        r_tol = (a_tol + a / total * total_tol) / total + 1e-12 if total > 0 else 0
        out[key] = (a, a_tol, r, r_tol)
    return out


def texts_within(value, tol, write):
    """Every text the value may take within its tolerance."""
    return {write(value), write(value - tol), write(value + tol)}


def absolute_text(v):
    return "%.4g" % v


def relative_text(v):
    return "%.1f%%" % (v * 100)


def check_table(case, table, channel, expected_bins, mode):
    columns = [c["title"] for c in table["columns"]]
    shown = channel["bins"][:12]
    failures.equal(f"{case} rows", len(table["rows"]), len(shown))
    for row, binned, expected in zip(table["rows"], shown, expected_bins):
        name = "%.1f-%.1f s" % (binned["startTime"], binned["startTime"] + binned["duration"])
        failures.equal(f"{case} row name", row["name"], name)
        for title, cell in zip(columns[1:], row["values"][1:]):
            key = next(k for k, t, _, _ in BANDS if t == title)
            value = expected[key]
            if value is None:
                failures.equal(f"{case} {name} {title}", cell, "Unavailable")
                continue
            a, a_tol, r, r_tol = value
            if mode == "Absolute":
                accepted = texts_within(a, a_tol, absolute_text)
            else:
                accepted = {"Unavailable"} if r is None else texts_within(r, r_tol, relative_text)
            failures.check(f"{case} {name} {title}", cell in accepted, f"ours {cell!r}, expected {sorted(accepted)}")
            checked.append(cell)


def main():
    with tempfile.TemporaryDirectory() as folder:
        env = decimal_comma_environment(folder)
        for name, start, duration in CASES:
            path = oracle.require_external(name)
            traces = {t["channelIndex"]: t for t in oracle.reply(PROBE, "samples", path, start, duration)["traces"]}
            for module in MODULES:
                case = f"{name} {start}+{duration} s {module}"
                reply = page(env, module, path, start, duration)
                failures.equal(f"{case} locale", reply["processDecimalPoint"], ",")
                if not failures.check(case, "analysis" in reply, f"no result: {reply.get('inlineWarnings')}"):
                    continue
                failures.equal(f"{case} title", reply["title"], module)
                analysis = reply["analysis"]
                for c, channel in enumerate(analysis["channelResults"]):
                    trace = traces[channel["channelIndex"]]
                    x = np.asarray(trace["samples"], dtype=float)
                    fs = trace["sampleRate"]
                    expected = []
                    for binned in channel["bins"][:12]:
                        first = binned["startSampleIndex"] - trace["firstSampleIndex"]
                        expected.append(bin_powers(x[first:first + binned["sampleCount"]], fs))
                    n = len(channel["bins"])
                    for mode in ("Absolute", "Relative"):
                        t = reply["modes"][mode]["tables"][c]
                        failures.equal(f"{case} caption", t["caption"], "1 time bin" if n == 1 else f"{n} time bins")
                        more = n - 12
                        footnote = "" if more <= 0 else (
                            f"{more} more time bin is in the computed local analysis." if more == 1
                            else f"{more} more time bins are in the computed local analysis.")
                        failures.equal(f"{case} footnote", t["footnote"], footnote)
                        check_table(f"{case} {channel['channelLabel']} {mode}", t["table"], channel, expected, mode)
    failures.finish(f"ok: {len(checked)} timeline cells")


main()
