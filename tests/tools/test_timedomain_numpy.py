"""Time-domain metrics of every external recording against NumPy on the same microvolt samples
(`nevoscan-probe samples`): mean, extremes, RMS, range, variance, zero-crossing rate and the two
indicators with the module's thresholds, rtol 1e-9 (counts exact). The same window streamed in
chunks of 1000 samples (`timedomain --stream`) gives bit-identical channel results."""
import os

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
# 48 bytes per sample and channel, 90 % usable: 1000 samples per chunk for one channel.
SMALL_BUDGET = 48 * 1112
RTOL = 1e-9


def expected_metrics(x, rate):
    n = len(x)
    mean = x.sum() / n
    lo, hi = x.min(), x.max()
    variance = np.mean((x - mean) ** 2)
    prev, cur = x[:-1], x[1:]
    crossings = int(np.count_nonzero(((prev < 0) & (cur >= 0)) | ((prev > 0) & (cur <= 0))))
    tolerance = max((hi - lo) * 1e-6, 1e-9)
    near = max(np.count_nonzero(np.abs(x - lo) <= tolerance), np.count_nonzero(np.abs(x - hi) <= tolerance))
    return {
        "sampleCount": n,
        "meanAmplitude": mean,
        "minimumAmplitude": lo,
        "maximumAmplitude": hi,
        "peakToPeakAmplitude": hi - lo,
        "rmsAmplitude": np.sqrt(np.mean(x * x)),
        "variance": variance,
        "zeroCrossingRate": crossings / (n / rate),
        "isFlatlineLikely": bool(hi - lo <= max(abs(mean) * 1e-9, 1e-9) or variance <= 1e-12),
        "isClippingLikely": bool(n >= 16 and lo < hi and near / n >= 0.05),
    }


def compare(failures, name, ours, theirs):
    for key, value in theirs.items():
        if isinstance(value, (bool, int)):
            failures.equal(f"{name} {key}", ours.get(key), value)
        else:
            failures.close(f"{name} {key}", [ours.get(key, float("nan"))], [value], rtol=RTOL, atol=1e-12)


def without_identity(analysis):
    return {k: v for k, v in analysis.items() if k not in ("id", "computedAt")}


def main():
    oracle.require_external()
    failures = oracle.Failures()
    for name in oracle.external_recordings():
        path = os.path.join(oracle.external_dir(), name)
        header = oracle.reply(PROBE, "header", path)
        duration = min(header["numberOfDataRecords"] * header["durationOfDataRecord"], 120.0)
        for start, length in ((0.0, duration), (duration / 3, duration / 2)):
            traces = oracle.reply(PROBE, "samples", path, start, length)["traces"]
            whole = oracle.reply(PROBE, "timedomain", path, start, length)["analysis"]
            results = {r["channelIndex"]: r for r in whole["channelResults"]}
            voltage = [t for t in traces if t["unit"] == "uV"]
            failures.equal(f"{name}@{start}: analysed channels", sorted(results),
                           sorted(t["channelIndex"] for t in voltage))
            for trace in voltage:
                index = trace["channelIndex"]
                case = f"{name}@{start} channel {index}"
                if index not in results:
                    continue
                compare(failures, case, results[index],
                        expected_metrics(np.asarray(trace["samples"], dtype=float), trace["sampleRate"]))
                streamed = oracle.reply(PROBE, "timedomain", "--stream", SMALL_BUDGET, path, start, length, index)
                if len(trace["samples"]) > 1000:
                    failures.check(f"{case}: streamed in several chunks", streamed["chunkCount"] > 1,
                                   f"{streamed['chunkCount']} chunk(s)")
                ours = streamed["analysis"]["channelResults"]
                failures.equal(f"{case}: streamed equals whole window", ours, [results[index]])
        failures.check(f"{name}: whole-window record", without_identity(whole)["disclaimer"].startswith("EEG"))
    failures.finish("time-domain metrics equal NumPy; streamed results equal whole-window results")


if __name__ == "__main__":
    main()
