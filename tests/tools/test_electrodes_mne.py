"""Electrode layouts and spherical splines against MNE-Python 1.3.

Splines: for several electrode sets (a 10-20 cap, a dense 10-5 cap, three electrodes, a random
scatter) the interpolation matrix the probe prints must equal MNE's
`_make_interpolation_matrix(alpha=None)`, whose kernel is `_calc_g` with 50 Legendre terms, to
1e-8, and every row must sum to 1. The 120 x 120 grid, which reads the kernel from a table, must
equal MNE's matrix at the grid's sphere points times the values."""
import json
import os
import tempfile

import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
interpolation = oracle.require("mne.channels.interpolation")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
SPLINE_TOLERANCE = 1e-8


def unit(rows):
    rows = np.asarray(rows, dtype=float)
    return rows / np.linalg.norm(rows, axis=1, keepdims=True)


def grid_points(size):
    """The sphere points of the inside cells of a size x size head grid, and their indexes."""
    points, cells = [], []
    for i in range(size):
        y = 1 - 2 * (i + 0.5) / size
        for j in range(size):
            x = 2 * (j + 0.5) / size - 1
            if x * x + y * y > 1:
                continue
            r = np.hypot(x, y)
            phi = np.arctan2(y, x) if r > 0 else 0.0
            theta = np.radians(r * 90)
            points.append([np.sin(theta) * np.cos(phi), np.sin(theta) * np.sin(phi), np.cos(theta)])
            cells.append(i * size + j)
    return np.array(points), cells


def probe_json(request):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(request, f)
        path = f.name
    try:
        return oracle.run(PROBE, "spline", path, exit_codes=(0, 2))
    finally:
        os.unlink(path)


def check_splines(table):
    rng = np.random.default_rng(7)
    sets = {
        "10-20": ["FP1", "FP2", "F7", "F3", "FZ", "F4", "F8", "T7", "C3", "CZ", "C4", "T8", "P7", "P3", "PZ",
                  "P4", "P8", "O1", "O2"],
        "three": ["FZ", "C3", "PZ"],
        "10-5 dense": sorted(k for k in table if k not in ("A1", "A2", "M1", "M2", "T3", "T4", "T5", "T6",
                                                            "O9", "O10"))[::3],
    }
    cases = {name: np.array([table[k] for k in labels]) for name, labels in sets.items()}
    cases["scatter"] = unit(rng.normal(size=(40, 3)) + [0, 0, 1.2])
    targets = unit(rng.normal(size=(25, 3)) + [0, 0, 0.8])
    worst = 0.0
    for name, electrodes in cases.items():
        values = rng.normal(size=len(electrodes)) * 20
        code, ours = probe_json({"electrodes": electrodes.tolist(), "points": targets.tolist(),
                                 "values": values.tolist(), "gridSize": 120})
        if not failures.equal(f"{name} exit", code, 0):
            continue
        theirs = interpolation._make_interpolation_matrix(electrodes, targets, alpha=None)
        matrix = np.array(ours["matrix"])
        failures.close(f"{name} matrix", matrix, theirs, atol=SPLINE_TOLERANCE)
        failures.close(f"{name} row sums", matrix.sum(axis=1), np.ones(len(targets)), atol=SPLINE_TOLERANCE)
        worst = max(worst, float(np.abs(matrix - theirs).max()))
        points, cells = grid_points(120)
        expected = interpolation._make_interpolation_matrix(electrodes, points, alpha=None) @ values
        grid = ours["grid"]
        failures.equal(f"{name} filled cells", sum(v is not None for v in grid), len(cells))
        failures.close(f"{name} grid", [grid[c] for c in cells], expected,
                       atol=SPLINE_TOLERANCE * max(1.0, float(np.abs(values).max())))
    # Degenerate input: two electrodes, and two electrodes at one point, fit nothing.
    for name, electrodes in {"two": [[0, 0, 1], [1, 0, 0]],
                             "duplicate": [[0, 0, 1], [1, 0, 0], [1, 0, 0], [0, 1, 0]]}.items():
        code, reply = probe_json({"electrodes": electrodes, "points": [[0, 0, 1]]})
        failures.equal(f"{name} exit", code, 2)
        failures.check(f"{name} error", "error" in reply, f"reply {reply}")
    print(f"spline matrices: largest difference from MNE {worst:.2e}")


def main():
    ours = oracle.reply(PROBE, "electrode-positions")
    check_splines({k: np.array(v) for k, v in ours["positions"].items()})
    failures.finish()


if __name__ == "__main__":
    main()
