"""The Power Spectral Analysis page's readouts and tables (`nevoscan-probe page "Power Spectral
Analysis"`) against NumPy over the spectrum the same page published: the plot's 8-13 Hz band readout
is each channel's strongest positive bin in the band (the first on a tie) and its log10; the tap at
10 Hz is the nearest positive bin above 0 Hz when 10 Hz lies within one frequency resolution of the
channel's covered bins; the peak frequency table names the band that holds each peak (gamma keeps
80 Hz); the band ratio table divides the valid absolute band powers ("%.3f"); the band power table
writes each valid absolute power with four significant digits. On every external recording."""
import json
import math
import os
import subprocess

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
MODULE = "Power Spectral Analysis"
BANDS = [("Infraslow", 0.016, 0.1), ("Delta", 0.5, 4), ("Theta", 4, 8), ("Alpha", 8, 13), ("Beta", 13, 30),
         ("Gamma", 30, 80)]
RATIOS = [(("theta",), ("beta",)), (("alpha",), ("theta",)), (("delta",), ("alpha",)), (("beta",), ("alpha",)),
          (("delta", "theta"), ("alpha", "beta"))]


def page(path, start, length):
    out = subprocess.run([PROBE, "page", MODULE, path, str(start), str(length)], capture_output=True)
    if out.returncode != 0:
        raise oracle.ProbeError(out.stderr.decode(errors="replace"))
    return json.loads(out.stdout)


def band_name(p):
    for name, lo, hi in BANDS:
        if lo <= p and (p < hi or (name == "Gamma" and p == hi)):
            return name
    return ""


def valid_powers(result):
    powers = {}
    for bp in result["bandPowers"]:
        valid = bp.get("validity", {}).get("status") == "valid"
        if valid and bp["band"] not in powers and bp.get("absolutePower") is not None:
            powers[bp["band"]] = bp["absolutePower"]
    return powers


def check(failures, case, ours):
    if "analysis" not in ours:
        failures.add(f"{case}: no result ({ours.get('inlineWarnings')})")
        return
    results = ours["analysis"]["channelResults"]
    band, tap = ours["readouts"]["band"]["rows"], ours["readouts"]["tap"]["rows"]
    for i, r in enumerate(results):
        label = r["channelLabel"]
        f = np.asarray(r["frequencies"], dtype=float)
        p = np.asarray(r["powerSpectralDensity"], dtype=float)
        usable = (p > 0) & np.isfinite(p)
        inside = usable & (f >= 8) & (f <= 13)
        if inside.any():
            k = int(np.flatnonzero(inside)[np.argmax(p[inside])])
            failures.equal(f"{case} {label} band peak", (band[i]["isAvailable"], band[i]["frequency"]), (True, f[k]))
            failures.close(f"{case} {label} band log10", band[i]["logPower"], math.log10(max(p[k], 1e-18)),
                           rtol=1e-15)
        else:
            failures.equal(f"{case} {label} band peak", band[i]["isAvailable"], False)
        covered = usable & (f > 0)
        if covered.any():
            lo, hi = f[covered].min(), f[covered].max()
            tol = r["frequencyResolution"]
            if max(lo - tol, 0) <= 10 <= hi + tol:
                idx = np.flatnonzero(covered)
                k = int(idx[np.argmin(np.abs(f[idx] - 10))])
                failures.equal(f"{case} {label} tap", (tap[i]["isAvailable"], tap[i]["frequency"]), (True, f[k]))
                failures.close(f"{case} {label} tap log10", tap[i]["logPower"], math.log10(max(p[k], 1e-18)),
                               rtol=1e-15)
            else:
                failures.equal(f"{case} {label} tap", tap[i]["isAvailable"], False)
        # Tables.
        peak_rows = ours["views"]["Peak Frequency Rhythm"][0]["table"]["rows"]
        peak = r.get("peakFrequency")
        expected = ["%.2f Hz" % peak, band_name(peak)] if peak is not None else ["Unavailable", ""]
        failures.equal(f"{case} {label} peak row", peak_rows[i]["values"], expected)
        powers = valid_powers(r)
        ratio_rows = ours["views"]["Band Ratio Analysis"][0]["table"]["rows"]
        for j, (top, bottom) in enumerate(RATIOS):
            if all(b in powers for b in top + bottom):
                num = sum(powers[b] for b in top)
                den = sum(powers[b] for b in bottom)
                if den > 1e-300 and math.isfinite(num / den):
                    failures.equal(f"{case} {label} ratio {j}", ratio_rows[i]["values"][j], "%.3f" % (num / den))
        power_card = ours["views"]["Band Power Breakdown"][0]
        columns = [c["title"] for c in power_card["table"]["columns"]]
        for c, title in enumerate(columns):
            key = title.lower()
            cell = power_card["table"]["rows"][i]["values"][c]
            if key in powers:
                failures.equal(f"{case} {label} {title} power", cell, "%.4g" % powers[key])


def main():
    oracle.require_external()
    failures = oracle.Failures()
    for name in oracle.external_recordings():
        path = os.path.join(oracle.external_dir(), name)
        header = oracle.reply(PROBE, "header", path)
        duration = header["numberOfDataRecords"] * header["durationOfDataRecord"]
        check(failures, name, page(path, 0.0, min(duration, 60.0)))
    failures.finish("power spectrum readouts and tables equal NumPy over the page's spectrum")


if __name__ == "__main__":
    main()
