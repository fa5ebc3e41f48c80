"""The axis rules of the Prepare Signal page's figures (`nevoscan-probe prepare-figures`) against
NumPy: the tick rule (steps of 1, 2 or 5 times a power of ten, the ticks from step x ceil(lower /
step) while within a thousandth of a step of the upper end, near-zero ticks exactly 0) over random
spans, with the labels printf writes ("%.0f" for a whole value, else "%g"); the bin means the
log-power figure reduces a spectrum to (the mean power of each bin, at the bin's centre, empty bins
left out); and the power decades (ceil and floor of log10 of the kept powers, at most six decades,
every second decade from a span of 5) with their superscript labels."""
import math

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
SUPERSCRIPT = str.maketrans("0123456789-", "⁰¹²³⁴⁵⁶⁷⁸⁹⁻")
rng = np.random.default_rng(20261227)


def axis_step(span, count):
    if not (span > 0) or not math.isfinite(span):
        return 1.0
    q = span / count
    m = 10.0 ** np.floor(np.log10(q))
    for k in (1, 2, 5):
        if q <= k * m:
            return k * m
    return 10 * m


def axis_ticks(lower, upper, count):
    if not (math.isfinite(lower) and math.isfinite(upper) and lower < upper):
        return []
    step = axis_step(upper - lower, count)
    first = step * math.ceil(lower / step)
    ticks = []
    i = 0
    while True:
        t = first + step * i
        if not t <= upper + step * 0.001:
            break
        ticks.append(0.0 if abs(t) < step * 0.0001 else t)
        i += 1
    return ticks


def tick_label(v):
    return "%.0f" % v if v == round(v) else "%g" % v


def binned_means(points, count, lower, upper):
    if count <= 1 or not lower < upper:
        return np.zeros((0, 2))
    p = np.asarray(points, dtype=float).reshape(-1, 2)
    kept = p[(p[:, 0] >= lower) & (p[:, 0] <= upper)]
    if count >= len(kept):
        return kept
    bins = np.clip(np.floor((kept[:, 0] - lower) / (upper - lower) * count), 0, count - 1).astype(int)
    sums = np.bincount(bins, weights=kept[:, 1], minlength=count)
    counts = np.bincount(bins, minlength=count)
    full = np.flatnonzero(counts)
    centres = lower + (upper - lower) * (full + 0.5) / count
    return np.column_stack([centres, sums[full] / counts[full]])


def decades(before, after, x_lower, x_upper, shown_upper):
    upper = x_upper if shown_upper is None else min(max(shown_upper, x_lower + 1), x_upper)
    both = np.concatenate([np.asarray(before, dtype=float).reshape(-1, 2), np.asarray(after, dtype=float).reshape(-1, 2)])
    powers = both[both[:, 0] <= upper, 1]
    powers = powers[(powers > 0) & np.isfinite(powers)]
    if powers.size:
        top = int(np.ceil(np.log10(powers.max())))
        bottom = max(int(np.floor(np.log10(powers.min()))), top - 6)
    else:
        top, bottom = 0, -1
    step = 1 if top - bottom < 5 else 2
    ticks = list(range(top, bottom - 1, -step))
    return upper, top, bottom, ticks, ["10" + str(k).translate(SUPERSCRIPT) for k in ticks]


def main():
    failures = oracle.Failures()

    # Ticks: the documented examples, edges, then random spans over twelve decades.
    tick_cases = [[0, 1, 4], [0, 30, 4], [0, 2, 4], [0, 10, 4], [12.3, 12.4, 4], [0, 40, 5], [0.5, 40, 5],
                  [45, 128, 5], [-0.3, 0.3, 4], [1, 1, 4], [3, 2, 4]]
    for _ in range(400):
        span = 10.0 ** rng.uniform(-6, 6)
        lower = float(rng.uniform(-1, 1) * 10.0 ** rng.uniform(-3, 4))
        tick_cases.append([lower, lower + span, int(rng.choice([4, 5]))])
    for _ in range(40):  # spans that start on a multiple of a round step
        step = float(rng.choice([1, 2, 5])) * 10.0 ** int(rng.integers(-4, 4))
        lower = step * int(rng.integers(-50, 50))
        tick_cases.append([lower, lower + step * int(rng.integers(1, 30)), int(rng.choice([4, 5]))])

    # Bin means: random spectra, some shorter than the plot, some with empty bins.
    binned_cases = [{"points": [[0, 1], [1, 3], [2, 100], [3, 5], [4, 7], [9, 2], [10, 4], [11, 50]], "count": 4,
                     "lower": 0, "upper": 10},
                    {"points": [[0, 1], [1, 2]], "count": 1, "lower": 0, "upper": 1},
                    {"points": [[0, 1], [1, 2]], "count": 4, "lower": 1, "upper": 1}]
    for _ in range(60):
        n = int(rng.integers(5, 2000))
        resolution = float(rng.choice([0.125, 0.25, 0.5, 1 / 3]))
        x = np.arange(n) * resolution
        if rng.random() < 0.3:  # gaps, so some bins stay empty
            x = np.sort(rng.choice(x, size=max(2, n // 4), replace=False))
        y = 10.0 ** rng.normal(0, 2, size=x.size)
        lower = float(x[0] + rng.uniform(0, 2))
        upper = float(min(x[-1], lower + rng.uniform(1, 200)))
        binned_cases.append({"points": np.column_stack([x, y]).tolist(), "count": int(rng.integers(2, 900)),
                             "lower": lower, "upper": upper})

    # Decades: the documented examples, nothing positive, exact powers of ten, then random spectra.
    decade_cases = [
        {"before": [[0, 3200], [1, 0.0004]], "after": [], "xLower": 0, "xUpper": 1, "shownUpper": None},
        {"before": [[0, 50], [1, 0.8]], "after": [[0, 1], [1, 1]], "xLower": 0, "xUpper": 1, "shownUpper": None},
        {"before": [[0, 0], [1, -3]], "after": [[0, 0], [1, 0]], "xLower": 0, "xUpper": 1, "shownUpper": None},
        {"before": [[0, 1000], [1, 0.01]], "after": [], "xLower": 0, "xUpper": 1, "shownUpper": None},
        {"before": [[0, 1], [50, 1e9]], "after": [[0, 0.5], [50, 1e-9]], "xLower": 0, "xUpper": 50,
         "shownUpper": 40},
    ]
    for _ in range(200):
        n = int(rng.integers(2, 600))
        resolution = float(rng.choice([0.25, 0.5, 1.0]))
        x_lower = float(rng.choice([0.0, 0.5, 45.0]))
        x = x_lower + np.arange(n) * resolution
        centre, spread = rng.uniform(-8, 8), rng.uniform(0, 5)
        before = 10.0 ** rng.normal(centre, spread, size=n)
        after = before * 10.0 ** rng.normal(0, 1, size=n)
        if rng.random() < 0.2:
            after[rng.integers(0, n)] = 0.0
        shown = None if rng.random() < 0.3 else float(rng.choice([40.0, x_lower + 0.5, rng.uniform(0, 300)]))
        decade_cases.append({"before": np.column_stack([x, before]).tolist(),
                             "after": np.column_stack([x, after]).tolist(), "xLower": x_lower,
                             "xUpper": float(x[-1]), "shownUpper": shown})

    ours = oracle.reply(PROBE, "prepare-figures",
                        request={"ticks": tick_cases, "binned": binned_cases, "decades": decade_cases})

    for (lower, upper, count), got in zip(tick_cases, ours["ticks"]):
        case = f"ticks {lower!r} ... {upper!r} / {count}"
        failures.equal(f"{case} step", got["step"], axis_step(upper - lower, count))
        expected = axis_ticks(lower, upper, count)
        failures.equal(f"{case} values", got["values"], expected)
        failures.equal(f"{case} labels", got["labels"], [tick_label(v) for v in expected])
    failures.equal("tick cases", len(ours["ticks"]), len(tick_cases))

    for i, (case, got) in enumerate(zip(binned_cases, ours["binned"])):
        expected = binned_means(case["points"], case["count"], case["lower"], case["upper"])
        got = np.asarray(got, dtype=float).reshape(-1, 2)
        failures.close(f"binned {i} ({case['count']} bins)", got, expected, rtol=1e-12)
    failures.equal("binned cases", len(ours["binned"]), len(binned_cases))

    for i, (case, got) in enumerate(zip(decade_cases, ours["decades"])):
        upper, top, bottom, ticks, labels = decades(case["before"], case["after"], case["xLower"], case["xUpper"],
                                                    case["shownUpper"])
        failures.equal(f"decades {i}", (got["upper"], got["top"], got["bottom"], got["ticks"], got["labels"]),
                       (upper, top, bottom, ticks, labels))
    failures.equal("decade cases", len(ours["decades"]), len(decade_cases))
    failures.finish(f"ok: {len(tick_cases)} tick spans, {len(binned_cases)} spectra reduced, "
                    f"{len(decade_cases)} decade axes")


if __name__ == "__main__":
    main()
