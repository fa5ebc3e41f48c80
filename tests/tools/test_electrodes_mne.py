"""Electrode layouts and spherical splines against MNE-Python 1.3.

Position files: every montage file MNE ships whose format our readers take (.elc, .sfp, and the
theta/phi .txt tables) must read to the labels `mne.channels.read_custom_montage` gives (landmarks
set apart), in the same order, each pointing the same way from the file's origin (1e-9 degrees).
Built-in caps: `nevoscan-probe positions --cap` against `mne.channels.make_standard_montage`: the
same electrodes in the same order, and the same directions once MNE's points are put through the
documented fit (the head frame of the landmarks where the cap has them, the least-squares sphere
centre), up to one polar-angle scale for the whole cap (the ring scaling along the meridians).

Placed map: a BioSemi recording labelled A1 ... B32 placed with the built-in BioSemi 64 cap
(`nevoscan-probe electrode-map FILE --cap biosemi64`) draws each electrode at the azimuth of
`make_standard_montage('biosemi64')` and at the radius of MNE's polar angle / 90 degrees times the
fit's ring scale (the cap's one polar-angle scale above), 1e-9 apart in head-plane units.

Splines: for several electrode sets (a 10-20 cap, a dense 10-5 cap, three electrodes, a random
scatter) the interpolation matrix the probe prints must equal MNE's
`_make_interpolation_matrix(alpha=None)`, whose kernel is `_calc_g` with 50 Legendre terms, to
1e-8, and every row must sum to 1. The 120 x 120 grid, which reads the kernel from a table, must
equal MNE's matrix at the grid's sphere points times the values.

Topography: the pixels of each band head of `nevoscan-probe topography` are MNE's interpolation of
the good channels' band powers, put through the band's range and the power palette (one byte of
rounding), with the bad channels placed but left out of ranges and colours."""
import base64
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


def table_error():
    """The largest error of the kernel read from the 16385-point table with linear interpolation
    (the grid's lookup) against MNE's series, sampled between the table's nodes."""
    nodes = np.arange(16385) / 8192 - 1
    values = interpolation._calc_g(nodes)
    x = np.linspace(-1, 1, 16384 * 7 + 1)
    return float(np.abs(np.interp(x, nodes, values) - interpolation._calc_g(x)).max())


def reference_spread(electrodes, targets):
    """How far MNE's pinv-based matrix lies from the same system solved by LU (numpy), both from
    MNE's kernel: the accuracy the reference itself has for this electrode set."""
    n = len(electrodes)
    g = interpolation._calc_g(electrodes @ electrodes.T)
    c = np.block([[g, np.ones((n, 1))], [np.ones((1, n)), np.zeros((1, 1))]])
    r = np.hstack([interpolation._calc_g(targets @ electrodes.T), np.ones((len(targets), 1))])
    lu = np.linalg.solve(c.T, r.T).T[:, :-1]
    return float(np.abs(lu - interpolation._make_interpolation_matrix(electrodes, targets, alpha=None)).max())


def check_splines(table):
    rng = np.random.default_rng(7)
    plain = sorted(k for k in table if k not in ("A1", "A2", "M1", "M2", "T3", "T4", "T5", "T6", "O9", "O10"))
    sets = {
        "10-20": ["FP1", "FP2", "F7", "F3", "FZ", "F4", "F8", "T7", "C3", "CZ", "C4", "T8", "P7", "P3", "PZ",
                  "P4", "P8", "O1", "O2"],
        "three": ["FZ", "C3", "PZ"],
        "10-5 sparse": plain[::11],
        "10-5 dense": plain[::3],
    }
    cases = {name: np.array([table[k] for k in labels]) for name, labels in sets.items()}
    cases["scatter"] = unit(rng.normal(size=(40, 3)) + [0, 0, 1.2])
    targets = unit(rng.normal(size=(25, 3)) + [0, 0, 0.8])
    lookup = table_error()
    print(f"kernel table: largest lookup error {lookup:.2e}")
    for name, electrodes in cases.items():
        values = rng.normal(size=len(electrodes)) * 20
        code, ours = probe_json({"electrodes": electrodes.tolist(), "points": targets.tolist(),
                                 "values": values.tolist(), "gridSize": 120})
        if not failures.equal(f"{name} exit", code, 0):
            continue
        theirs = interpolation._make_interpolation_matrix(electrodes, targets, alpha=None)
        matrix = np.array(ours["matrix"])
        # Dense sets make the system ill-conditioned; there MNE is only as exact as its own solvers agree.
        tolerance = max(SPLINE_TOLERANCE, 10 * reference_spread(electrodes, targets))
        failures.close(f"{name} matrix", matrix, theirs, atol=tolerance)
        failures.close(f"{name} row sums", matrix.sum(axis=1), np.ones(len(targets)), atol=SPLINE_TOLERANCE)
        points, cells = grid_points(120)
        expected = interpolation._make_interpolation_matrix(electrodes, points, alpha=None) @ values
        grid = ours["grid"]
        failures.equal(f"{name} filled cells", sum(v is not None for v in grid), len(cells))
        # The grid reads the kernel from the table: each weight carries at most the lookup error.
        bound = tolerance * np.abs(values).sum() + np.abs(ours["weights"]).sum() * lookup
        difference = np.abs(np.array([grid[c] for c in cells]) - expected).max()
        failures.check(f"{name} grid", difference <= bound, f"largest difference {difference:.3g}, bound {bound:.3g}")
        print(f"{name}: {len(electrodes)} electrodes, matrix within {np.abs(matrix - theirs).max():.2e} of MNE "
              f"(tolerance {tolerance:.1e}), grid within {difference:.2e} (bound {bound:.1e})")
    # Degenerate input: two electrodes, and two electrodes at one point, fit nothing.
    for name, electrodes in {"two": [[0, 0, 1], [1, 0, 0]],
                             "duplicate": [[0, 0, 1], [1, 0, 0], [1, 0, 0], [0, 1, 0]]}.items():
        code, reply = probe_json({"electrodes": electrodes, "points": [[0, 0, 1]]})
        failures.equal(f"{name} exit", code, 2)
        failures.check(f"{name} error", "error" in reply, f"reply {reply}")


MONTAGES = os.path.join(os.path.dirname(mne.__file__), "channels", "data", "montages")
LANDMARKS = {"NAS", "NASION", "LPA", "RPA", "FIDNZ", "FIDT9", "FIDT10", "LEFTEAR", "RIGHTEAR", "LHJ", "RHJ"}
CAPS = {"biosemi16": "biosemi16", "biosemi32": "biosemi32", "biosemi64": "biosemi64", "biosemi128": "biosemi128",
        "biosemi160": "biosemi160", "biosemi256": "biosemi256", "hydroCel32": "GSN-HydroCel-32",
        "hydroCel64": "GSN-HydroCel-65_1.0", "hydroCel128": "GSN-HydroCel-129", "hydroCel256": "GSN-HydroCel-257"}


def direction_error(a, b):
    """The largest distance between the unit directions of two lists of points."""
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    a = a / np.linalg.norm(a, axis=1, keepdims=True)
    b = b / np.linalg.norm(b, axis=1, keepdims=True)
    return float(np.linalg.norm(a - b, axis=1).max())


def theta_phi_points(path):
    """A theta/phi table through MNE's own conversion (mne.transforms._sph_to_cart), from the
    file's numbers as written: MNE's reader takes them as integers (dtype i4), which turns the
    BioSemi 128, 160 and 256 caps' half degrees into whole ones."""
    transforms = oracle.require("mne.transforms")
    rows = [line.split() for line in open(path) if line.strip() and not line.startswith("#")][1:]
    theta = np.array([float(r[1]) for r in rows])
    phi = np.array([float(r[2]) for r in rows])
    points = transforms._sph_to_cart(np.array([np.ones(len(rows)), np.deg2rad(phi), np.deg2rad(theta)]).T)
    return dict(zip([r[0] for r in rows], points))


def sfp_points(path):
    """An .sfp file's points as written: MNE's reader takes them as float32 (dtype f4)."""
    rows = [line.split() for line in open(path) if line.strip() and not line.startswith("#")]
    return {r[0]: np.array([float(v) for v in r[1:4]]) for r in rows}


def electrodes_of(entries):
    """The entries that are electrodes: landmarks dropped, Nz too when both ear points are there."""
    upper = {e["label"].upper() for e in entries}
    drop = LANDMARKS | ({"NZ"} if {"LPA", "RPA"} <= upper else set())
    return [e for e in entries if e["label"].upper() not in drop]


def check_files():
    names = sorted(f for f in os.listdir(MONTAGES) if f.endswith((".elc", ".sfp", ".txt")))
    worst = 0.0
    for name in names:
        path = os.path.join(MONTAGES, name)
        code, ours = oracle.run(PROBE, "positions", path, exit_codes=(0, 2))
        if name == "easycap-M10.txt":
            # Its labels are bare numbers, which a table does not take as names.
            failures.equal(f"{name} refused", code, 2)
            continue
        if not failures.equal(f"{name} exit", code, 0):
            continue
        montage = mne.channels.read_custom_montage(path)
        theirs = montage.get_positions()["ch_pos"]
        if name.endswith((".txt", ".sfp")):
            exact = theta_phi_points(path) if name.endswith(".txt") else sfp_points(path)
            theirs = {k: exact[k] for k in theirs}
        electrodes = electrodes_of(ours["entries"])
        if not failures.equal(f"{name} labels", [e["label"] for e in electrodes], list(theirs)):
            continue
        error = direction_error([[e["x"], e["y"], e["z"]] for e in electrodes], list(theirs.values()))
        failures.check(f"{name} directions", error < 1e-12, f"largest difference {error:.3g}")
        failures.equal(f"{name} fitted count", len(ours["electrodes"]), len(electrodes))
        worst = max(worst, error)
    print(f"{len(names)} montage files compared, directions within {worst:.1e}")


def head_frame(positions):
    nas, lpa, rpa = (np.asarray(positions[k]) for k in ("nasion", "lpa", "rpa"))
    right = (rpa - lpa) / np.linalg.norm(rpa - lpa)
    origin = (lpa + rpa) / 2
    v = nas - origin
    v -= v.dot(right) * right
    front = v / np.linalg.norm(v)
    return origin, np.array([right, front, np.cross(right, front)])


def polar_and_azimuth(points):
    points = np.asarray(points, dtype=float)
    points = points / np.linalg.norm(points, axis=1, keepdims=True)
    return np.degrees(np.arccos(np.clip(points[:, 2], -1, 1))), np.degrees(np.arctan2(points[:, 1], points[:, 0]))


def check_caps():
    for cap, mne_name in CAPS.items():
        ours = oracle.reply(PROBE, "positions", "--cap", cap)["positions"]
        positions = mne.channels.make_standard_montage(mne_name).get_positions()
        labels = list(positions["ch_pos"])
        if mne_name.startswith("biosemi"):
            exact = theta_phi_points(os.path.join(MONTAGES, mne_name + ".txt"))
            points = np.array([exact[k] for k in labels])
        else:
            exact = sfp_points(os.path.join(MONTAGES, mne_name + ".sfp"))
            points = np.array([exact[k] for k in labels])
            origin, axes = head_frame({"nasion": exact["FidNz"], "lpa": exact["FidT9"], "rpa": exact["FidT10"]})
            points = (points - origin) @ axes.T
            # The least-squares sphere by its normal equations, as the fit documents it.
            design = np.c_[2 * points, np.ones(len(points))]
            solution = np.linalg.solve(design.T @ design, design.T @ (points ** 2).sum(axis=1))
            points = points - solution[:3]
        # Each HydroCel cap lists its vertex electrode three times (Cz, E<n+1>, VREF).
        kept = [p for p in ours if not (cap.startswith("hydroCel") and p["label"] in ("VREF", f"E{len(labels)}"))]
        if not failures.equal(f"{cap} labels", [p.get("name", p["label"]) for p in kept], labels):
            continue
        our_polar, our_azimuth = polar_and_azimuth([p["point"] for p in kept])
        their_polar, their_azimuth = polar_and_azimuth(points)
        lateral = (their_polar > 1) & (their_polar < 179)
        turn = np.abs((our_azimuth - their_azimuth + 180) % 360 - 180)[lateral].max()
        failures.check(f"{cap} azimuths", turn < 1e-7, f"largest azimuth difference {turn:.3g} degrees")
        ratios = our_polar[their_polar > 1] / their_polar[their_polar > 1]
        failures.check(f"{cap} polar scale", np.ptp(ratios) < 1e-7, f"ratios from {ratios.min()} to {ratios.max()}")
        print(f"{cap}: {len(kept)} electrodes, azimuths within {turn:.1e} degrees, polar scale {np.median(ratios):.4f}")


# The power palette's stops (position, sRGB bytes).
POWER_STOPS = [(0.0, (127, 200, 240)), (0.5, (243, 211, 107)), (0.78, (240, 154, 85)), (1.0, (229, 83, 75))]
TEN_TWENTY = ["Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz", "C4", "T8", "P7", "P3", "Pz", "P4",
              "P8", "O1", "O2"]


def power_bytes(fraction):
    """The palette's colour bytes at each fraction, rounded half away from zero."""
    fraction = np.clip(np.where(np.isfinite(fraction), fraction, 0.0), 0.0, 1.0)
    positions = [p for p, _ in POWER_STOPS]
    colours = np.array([c for _, c in POWER_STOPS], dtype=float) / 255
    rgb = np.stack([np.interp(fraction, positions, colours[:, k]) for k in range(3)], axis=-1)
    return np.floor(rgb * 255 + 0.5)


def topography_request(request):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(request, f)
        path = f.name
    try:
        return oracle.reply(PROBE, "topography", path)
    finally:
        os.unlink(path)


def check_topography():
    """The band heads of a power-spectrum topography: each map's colours are MNE's spherical-spline
    interpolation of the channels that are not bad, through the band's range (logarithmic for
    absolute power, linear for percentages, one range over all bands when shared) and the power
    palette; bad channels are placed but shape neither the range nor the colours."""
    rng = np.random.default_rng(11)
    labels = TEN_TWENTY + ["ECG"]
    powers = {label: np.exp(rng.normal(size=5)) * 10 for label in labels}
    bad = {"Cz", "O2", "ECG"}
    points, cells = grid_points(120)
    for relative, shared in [(False, False), (False, True), (True, False)]:
        name = f"topography {'relative' if relative else 'absolute'} {'shared' if shared else 'per map'}"
        reply = topography_request({"channels": [[k, v.tolist()] for k, v in powers.items()], "bad": sorted(bad),
                                    "relative": relative, "shared": shared})
        failures.equal(f"{name} placed", reply["placed"], sorted(TEN_TWENTY))
        scale = 100 if relative else 1
        kept = {k: v * scale for k, v in powers.items() if k not in bad}
        everything = np.concatenate(list(kept.values()))
        worst, off = 0, 0.0
        for band, m in enumerate(reply["maps"]):
            values = everything if shared else np.array([v[band] for v in kept.values()])
            lower, upper = float(values.min()), float(values.max())
            failures.close(f"{name} {m['band']} range", np.array(m["range"][:2]), np.array([lower, upper]), rtol=1e-15)
            failures.equal(f"{name} {m['band']} logarithmic", m["range"][2], not relative)
            failures.equal(f"{name} {m['band']} excluded", sorted(m["excluded"]), ["Cz", "O2"])
            electrodes = np.array([p for _, p in m["electrodes"]])
            failures.equal(f"{name} {m['band']} electrodes", sorted(l for l, _ in m["electrodes"]),
                           sorted(set(TEN_TWENTY) - bad))
            at = np.array([kept[l][band] for l, _ in m["electrodes"]])
            grid = interpolation._make_interpolation_matrix(electrodes, points, alpha=None) @ at
            if relative:
                fraction = (grid - lower) / (upper - lower)
            else:
                clipped = np.clip(grid, lower, upper)
                fraction = (np.log10(clipped) - np.log10(lower)) / (np.log10(upper) - np.log10(lower))
            expected = power_bytes(fraction)
            image = np.frombuffer(base64.b64decode(m["image"]), dtype=np.uint8).reshape(120 * 120, 4)
            inside = np.zeros(120 * 120, dtype=bool)
            inside[cells] = True
            failures.check(f"{name} {m['band']} opaque inside", bool((image[inside, 3] == 255).all()))
            failures.check(f"{name} {m['band']} clear outside", bool((image[~inside, 3] == 0).all()))
            differences = np.abs(image[cells, :3].astype(float) - expected)
            difference = differences.max()
            worst = max(worst, difference)
            off = max(off, float((differences > 0).mean()))
            failures.check(f"{name} {m['band']} colours", difference <= 1, f"largest byte difference {difference}")
        print(f"{name}: five maps, colours within {worst:.0f} of MNE's interpolation through the palette "
              f"(at most {100 * off:.3f}% of the bytes off by one)")


def check_placed_map():
    import tempfile

    import edf_fixtures

    montage = mne.channels.make_standard_montage("biosemi64").get_positions()["ch_pos"]
    names = list(montage)
    channels = [f"{bank}{i}" for bank in "AB" for i in range(1, 33)]
    our_cap = oracle.reply(PROBE, "positions", "--cap", "biosemi64")["positions"]
    our_polar, _ = polar_and_azimuth([p["point"] for p in our_cap])
    their_polar, their_azimuth = polar_and_azimuth([montage[k] for k in names])
    ratios = our_polar[their_polar > 1] / their_polar[their_polar > 1]
    scale = float(np.median(ratios))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "biosemi64.bdf")
        edf_fixtures.write(path, [edf_fixtures.Signal(c, 16, digital=(-8388608, 8388607)) for c in channels],
                           bdf=True)
        unplaced = oracle.reply(PROBE, "electrode-map", path)
        placed = oracle.reply(PROBE, "electrode-map", path, "--cap", "biosemi64")
    failures.equal("biosemi64 without a cap", unplaced["content"], "place")
    failures.equal("biosemi64 placed", placed["content"], "head")
    by_channel = {e["channels"][0]: e for e in placed["electrodes"] if e["channels"]}
    failures.equal("biosemi64 placed channels", sorted(by_channel), sorted(channels))
    worst = 0.0
    for channel, name, polar, azimuth in zip(channels, names, their_polar, their_azimuth):
        e = by_channel.get(channel)
        if e is None:
            continue
        radius = polar * scale / 90
        expected = (radius * np.cos(np.radians(azimuth)), radius * np.sin(np.radians(azimuth)))
        error = float(np.hypot(e["x"] - expected[0], e["y"] - expected[1]))
        failures.check(f"biosemi64 {channel} ({name})", error < 1e-9 and e["label"] == name,
                       f"{e['label']} at ({e['x']}, {e['y']}), expected {name} at {expected}")
        worst = max(worst, error)
    print(f"biosemi64 placed map: {len(by_channel)} electrodes within {worst:.1e} of MNE's (ring scale {scale:.4f})")


def main():
    check_placed_map()
    ours = oracle.reply(PROBE, "electrode-positions")
    check_splines({k: np.array(v) for k, v in ours["positions"].items()})
    check_files()
    check_caps()
    check_topography()
    failures.finish()


if __name__ == "__main__":
    main()
