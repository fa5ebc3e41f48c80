"""The ICA review's before/after rows (`nevoscan-probe ica-review`) against NumPy: the channel weights
w_c = sum over the ticked components of mixing[c, k]^2, the four largest taken stable
(argsort(-w, kind='stable')[:4]), and the rows P[rows] @ X with P = I - A[:, K] @ W[K, :], to a
relative 1e-12 of the row's summed magnitudes ((I + |A[:, K]| @ |W[K, :]|)[rows] @ |X|); all components ticked with
W = inverse(A) leaves rows of about 0. Then the line plot's path: above twice the width the first,
largest, smallest and last value of each pixel column, else one point per value, against a Python
reference of the same rule, with a one-sample spike kept."""
import math

import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
rng = np.random.default_rng(20261228)


def reference_rows(a, w, ticked, x):
    k = sorted(t for t in set(ticked) if 0 <= t < a.shape[1])
    weights = (a[:, k] ** 2).sum(axis=1) if k else np.zeros(a.shape[0])
    rows = np.argsort(-weights, kind="stable")[:4]
    p = np.eye(a.shape[0]) - a[:, k] @ w[k, :]
    # The magnitudes summed, P's own included: what the rounding of either side scales with.
    magnitude = np.eye(a.shape[0]) + np.abs(a[:, k]) @ np.abs(w[k, :])
    return rows, p[rows] @ x, magnitude[rows] @ np.abs(x)


def reference_plot(values, w, h, given=None):
    count = len(values)
    if count < 2 or not w > 2:
        return []
    finite = [v for v in values if math.isfinite(v)]
    if given is not None:
        lo, hi = given
    elif finite:
        lo, hi = min(finite), max(finite)
    else:
        lo, hi = 0.0, 1.0
    span = hi - lo if hi > lo else 1.0
    points = []
    columns = math.floor(w)
    if count > 2 * columns:
        for i in range(columns):
            s = count * i // columns
            e = min(max(s + 1, count * (i + 1) // columns), count)
            part = values[s:e]
            for v in (part[0], max(part), min(part), part[-1]):
                points.append((float(i), h - (v - lo) / span * h))
    else:
        for k, v in enumerate(values):
            points.append((k / (count - 1) * w, h - (v - lo) / span * h))
    return [points]


def main():
    failures = oracle.Failures()

    cases = []
    for _ in range(24):
        c = int(rng.integers(1, 65))
        m = int(rng.integers(1, c + 1))
        length = int(rng.integers(2, 3000))
        a = rng.normal(size=(c, m)) * 10.0 ** rng.uniform(-2, 2)
        w = rng.normal(size=(m, c))
        if rng.random() < 0.2:  # two equal weights: the lower channel first
            a[min(1, c - 1)] = a[0]
        ticked = sorted(set(rng.integers(0, m, size=int(rng.integers(1, 4))).tolist()))
        if rng.random() < 0.2:
            ticked.append(m + 3)  # past the last component: counts for nothing
        x = (rng.normal(size=(c, length)) * 40).astype(np.float32)
        cases.append((a, w, ticked, x))
    # Every component ticked with W = A^-1: P is about 0, and so are the rows.
    c = 32
    a = rng.normal(size=(c, c))
    cases.append((a, np.linalg.inv(a), list(range(c)), (rng.normal(size=(c, 2560)) * 40).astype(np.float32)))

    request = {"rows": [{"mixing": a.tolist(), "unmixing": w.tolist(), "ticked": t,
                         "channels": [row.astype(float).tolist() for row in x]} for a, w, t, x in cases]}

    plots = [([0.0] * 517 + [5.0] + [0.0] * 482, 300, 10, None),  # a one-sample spike
             ([3.0] * 600, 300, 10, None), ([1.0], 300, 10, None), ([1.0, 2.0], 2, 10, None),
             ([0.0, 1.0], 10, 10, (-1.0, 1.0))]
    for _ in range(40):
        n = int(rng.integers(2, 5000))
        width = float(rng.uniform(3, 900))
        values = np.cumsum(rng.normal(size=n)).tolist()
        plots.append((values, width, float(rng.uniform(10, 120)), None if rng.random() < 0.7 else (-5.0, 5.0)))
    request["plots"] = [{"values": v, "w": w, "h": h, "range": None if r is None else list(r)} for v, w, h, r in plots]

    ours = oracle.reply(PROBE, "ica-review", request=request)

    for i, ((a, w, ticked, x), got) in enumerate(zip(cases, ours["rows"])):
        rows, after, scale = reference_rows(a, w, ticked, x.astype(float))
        name = f"rows case {i} ({a.shape[0]} channels, ticked {ticked})"
        if not failures.equal(f"{name} channels", got["channels"], rows.tolist()):
            continue
        tolerance = 1e-12 * scale.max(axis=1, keepdims=True) * np.ones_like(after)
        failures.within(f"{name} after", np.asarray(got["after"]), after, tolerance)
        peak = np.maximum(np.abs(x[rows].astype(float)).max(axis=1), np.abs(after).max(axis=1))
        failures.close(f"{name} bounds", got["bounds"], np.maximum(peak, 1e-9), rtol=1e-12)
    inverse = np.asarray(ours["rows"][-1]["after"])
    failures.check("all ticked with W = A^-1 leaves about 0", np.abs(inverse).max() < 1e-9 * 40 * 5,
                   f"largest {np.abs(inverse).max():g}")

    for i, ((values, w, h, given), got) in enumerate(zip(plots, ours["plots"])):
        expected = reference_plot(values, w, h, given)
        name = f"plot {i} ({len(values)} values on {w:g})"
        if not failures.equal(f"{name} strokes", len(got), len(expected)):
            continue
        for g, e in zip(got, expected):
            failures.close(name, np.asarray(g).reshape(-1, 2), np.asarray(e).reshape(-1, 2), rtol=1e-12, atol=1e-12)
    spike = np.asarray(ours["plots"][0][0])
    failures.check("a one-sample spike is drawn", spike[:, 1].min() == 0.0, f"top {spike[:, 1].min()}")

    failures.finish(f"{len(cases)} row cases and {len(plots)} plots agree")


if __name__ == "__main__":
    main()
