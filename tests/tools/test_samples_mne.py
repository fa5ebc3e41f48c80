"""The sample reader against MNE-Python: for every signal channel of every external recording,
the microvolt values of `nevoscan-probe samples` equal MNE's get_data(units='uV') to rtol 1e-12.
Channels that MNE resamples to a common rate are skipped; the BDF Status channel's trigger codes
are compared as integers. Then hand-written fixtures: 16/24-bit boundaries, a window across an
EDF+D gap, a truncated file and unsorted, repeated channel requests."""
import os
import tempfile

import edf_fixtures as fx
import oracle

np = oracle.require("numpy")
EXTERNAL = oracle.external_dir()
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()


def probe(*args):
    return oracle.run(PROBE, "samples", *args, exit_codes=(0, 2))


def check(condition, message):
    if not condition:
        failures.add(message)


def compare_external():
    mne = oracle.require("mne")

    mne.set_log_level("ERROR")
    for name in oracle.external_recordings():
        path = os.path.join(EXTERNAL, name)
        reader = mne.io.read_raw_bdf if name.lower().endswith(".bdf") else mne.io.read_raw_edf
        raw = reader(path, preload=True)
        rc, ours = probe(path, 0, 1e9)
        check(rc == 0, f"{name}: {ours}")
        if rc != 0:
            continue
        traces = ours["traces"]
        check(len(traces) == len(raw.ch_names), f"{name}: {len(traces)} traces, MNE has {len(raw.ch_names)} channels")
        types = raw.get_channel_types()
        compared = 0
        for pick, trace in enumerate(traces[: len(raw.ch_names)]):
            where = f"{name} channel {trace['channelIndex']} ({trace['label']})"
            if trace["sampleRate"] != raw.info["sfreq"]:
                continue  # MNE resamples this channel to the common rate
            ref = raw.get_data(picks=[pick], units="uV")[0] if types[pick] != "stim" else raw.get_data(picks=[pick])[0]
            ours_samples = np.array(trace["samples"])
            check(ours_samples.shape == ref.shape, f"{where}: {ours_samples.shape} samples, MNE {ref.shape}")
            if ours_samples.shape != ref.shape:
                continue
            if types[pick] == "stim":
                # Trigger codes: the low 16 bits of the calibrated integers.
                codes = ours_samples.astype(np.int64) & 0xFFFF
                check(np.array_equal(ours_samples, np.round(ours_samples)), f"{where}: Status values not integers")
                check(np.array_equal(codes, ref.astype(np.int64) & 0xFFFF), f"{where}: trigger codes differ")
            else:
                check(trace["unit"] == "uV", f"{where}: unit {trace['unit']}")
                # Relative to each value, plus the same 1e-12 relative to the channel's scale: near
                # zero, both computations round pmin + ... to the scale's last bits.
                scale = float(np.max(np.abs(ref))) if ref.size else 0.0
                failures.close(f"{where}: values differ from MNE", ours_samples, ref, rtol=1e-12, atol=1e-12 * scale)
            compared += 1
        print(f"{name}: {compared} channels compared")
    # A window inside the recording: positions and the MNE slice agree.
    path = os.path.join(EXTERNAL, "Newtest17-256.bdf")
    raw = mne.io.read_raw_bdf(path, preload=True)
    rc, ours = probe(path, 12.25, 3.5, 5, 2)
    check(rc == 0 and [t["channelIndex"] for t in ours["traces"]] == [2, 5], f"window: {ours}")
    if rc == 0:
        t = ours["traces"][0]
        check(t["firstSampleIndex"] == 3136 and t["startTime"] == 12.25, f"window start: {t['firstSampleIndex']}")
        ref = raw.get_data(picks=[2], start=3136, stop=3136 + 896, units="uV")[0]
        failures.close("window values differ", t["samples"], ref, rtol=1e-12, atol=1e-12 * np.max(np.abs(ref)))


# ---- hand-written fixtures ------------------------------------------------------------------

def write_file(path, signals, records, reserved="", bdf=False, onsets=None):
    """signals: list of (label, unit, pmin, pmax, dmin, dmax, samples_per_record, value(i)), i
    counted over the whole file, or the value "annotations" for the annotation signal that holds
    each record's onset (onsets[k], or k)."""
    def signal(label, unit, pmin, pmax, dmin, dmax, n, value):
        if value == "annotations":
            return fx.Signal(label, n, dimension=unit, physical=(pmin, pmax), digital=(dmin, dmax))
        return fx.Signal(label, n, dimension=unit, physical=(pmin, pmax), digital=(dmin, dmax),
                         values=lambda k, j: value(k * n + j))
    has_annotations = any(s[7] == "annotations" for s in signals)
    fx.write(path, [signal(*s) for s in signals], records=records, reserved=reserved, bdf=bdf,
             onsets=(onsets or list(range(records))) if has_annotations else None)


def physical(pmin, pmax, dmin, dmax, d):
    return pmin + (pmax - pmin) * (d - dmin) / (dmax - dmin)


def check_fixtures(tmp):
    # 16-bit: digital minimum and maximum, -1 and the physical scaling.
    values16 = [-32768, 32767, 0, -1, 1, -12345, 12345, 2]
    path = os.path.join(tmp, "bits16.edf")
    write_file(path, [("Fz", "mV", -3.2768, 3.2767, -32768, 32767, 8, lambda i: values16[i])], 1)
    rc, out = probe(path, 0, 1)
    expected = [1000 * physical(-3.2768, 3.2767, -32768, 32767, d) for d in values16]
    check(rc == 0 and out["traces"][0]["unit"] == "uV" and out["traces"][0]["originalUnit"] == "mV", f"16-bit: {out}")
    check(rc == 0 and np.allclose(out["traces"][0]["samples"], expected, rtol=1e-15, atol=0), "16-bit values")

    # 24-bit: the extremes and sign extension of negative values.
    values24 = [8388607, -8388608, -1, 0, 1, -4660, 0x7FFF, -0x8000]
    path = os.path.join(tmp, "bits24.bdf")
    write_file(path, [("A1", "uV", -262144, 262143, -8388608, 8388607, 8, lambda i: values24[i])], 1, bdf=True)
    rc, out = probe(path, 0, 1)
    expected = [physical(-262144, 262143, -8388608, 8388607, d) for d in values24]
    check(rc == 0 and np.allclose(out["traces"][0]["samples"], expected, rtol=1e-15, atol=0), f"24-bit: {out}")
    check(rc == 0 and out["traces"][0]["samples"][:2] == [262143.0, -262144.0], "24-bit extremes")

    # EDF+D: segments 0-10 s and 15-25 s of a 100 Hz channel.
    path = os.path.join(tmp, "gap.edf")
    signals = [("Cz", "uV", -3276.8, 3276.7, -32768, 32767, 100, lambda i: i % 32000),
               ("EDF Annotations", "", -1, 1, -32768, 32767, 10, "annotations")]
    write_file(path, signals, 20, reserved="EDF+D", onsets=[k if k < 10 else k + 5 for k in range(20)])
    rc, out = probe(path, 16, 4, 0)
    check(rc == 0 and out["traces"][0]["firstSampleIndex"] == 1600 and out["traces"][0]["startTime"] == 16,
          f"EDF+D window: {out}")
    if rc == 0:
        expected = [physical(-3276.8, 3276.7, -32768, 32767, 1100 + i) for i in range(400)]
        check(np.allclose(out["traces"][0]["samples"], expected, rtol=1e-15, atol=0), "EDF+D values")
    rc, out = probe(path, 8, 8, 0)
    check(rc == 2 and out["error"] == (
        "This range crosses a gap at 00:10 (no data for 5 s). Filters, spectra and analyses stay inside one "
        "continuous segment of the recording and never across a gap. Choose a range inside one segment: "
        "00:00-00:10, 00:15-00:25."), f"EDF+D across the gap: {out}")

    # A truncated file: the header promises more records than the file holds.
    path = os.path.join(tmp, "short.edf")
    signals = [("C3", "uV", -100, 100, -2048, 2047, 50, lambda i: i % 4000 - 2000)]
    write_file(path, signals, 10)
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) - 30)
    # The header reader refuses it on import; a stored copy that shrank later is read until it
    # ends and refused beyond, which the reader's own tests cover with a parsed header.
    rc, out = probe(path, 0, 2)
    check(rc == 2 and "error" in out, f"truncated file: {out}")

    # Unsorted, repeated channel requests give one trace per channel in ascending order.
    path = os.path.join(tmp, "order.edf")
    signals = [(f"E{c}", "uV", -3276.8, 3276.7, -32768, 32767, 4, (lambda c: lambda i: c * 100 + i)(c))
               for c in range(5)]
    write_file(path, signals, 3)
    rc, out = probe(path, 0, 3, 3, 1, 3, 4)
    check(rc == 0 and [t["channelIndex"] for t in out["traces"]] == [1, 3, 4], f"unsorted request: {out}")
    if rc == 0:
        check(out["traces"][1]["samples"][0] == physical(-3276.8, 3276.7, -32768, 32767, 300), "channel 3 value")
    # A channel whose unit has no microvolt factor keeps its file unit and values.
    path = os.path.join(tmp, "units.edf")
    signals = [("SpO2", "%", 0, 100, 0, 1000, 4, lambda i: 900 + i), ("Fz", "mV", -1, 1, -1000, 1000, 4, lambda i: i)]
    write_file(path, signals, 2)
    rc, out = probe(path, 0, 2)
    check(rc == 0 and [t["unit"] for t in out["traces"]] == ["%", "uV"], f"units: {out}")
    if rc == 0:
        spo2, fz = out["traces"]
        check(spo2["originalUnit"] == "%" and "unitScaleToMicrovolts" not in spo2, f"unconverted fields: {spo2}")
        check(spo2["samples"][:2] == [90.0, 90.1], f"unconverted values: {spo2['samples'][:2]}")
        check(fz["unitScaleToMicrovolts"] == 1000 and abs(fz["samples"][1] - 1.0) < 1e-9, f"converted: {fz}")
    path = os.path.join(tmp, "order.edf")
    rc, out = probe(path, 0, 3, 2, 7)
    check(rc == 2 and out["error"] == "Saved preprocessing input is unavailable: channel index 7. Select a complete "
          "recipe or create a new run.", f"missing channel: {out}")
    rc, out = probe(path, "nan", 3, 2)
    check(rc == 2 and out["error"] == "Signal sample grid is invalid: non-finite or negative request. No "
          "resampling or truncation was applied.", f"NaN start: {out}")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        check_fixtures(tmp)
    if failures or oracle.has_external():
        if oracle.has_external():
            compare_external()
        failures.finish()
    oracle.skip(f"shared test data not found at {EXTERNAL} (set NEVOSCAN_SHARED_DIR); the fixtures passed, "
                "the external comparison did not run")


if __name__ == "__main__":
    main()
