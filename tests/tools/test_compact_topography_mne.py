"""Where the compact scalp topography card's heads place the electrodes (`nevoscan-probe
compact-figures --module "Power Spectral Analysis"`, the Scalp Topography view's "heads": each
placed electrode on the 150-point head, disc radius 60 around (75, 79.5)) against MNE-Python's
standard_1020 montage: MNE's positions are turned into directions from the centre of the sphere
that fits them best, their polar angles scaled by 72/90 (MNE puts the 10-20 ring on the equator,
the layout 18 degrees above it), then projected as the card does (radial fraction = polar angle /
90 degrees, azimuth atan2(y, x), y up towards the nose). Every electrode of a 9-channel 10-20
recording must land within 10 degrees' worth of the head (10/90 of the radius) of MNE's place,
with the vertex electrode (Cz) in the middle, the frontal ones towards the nose and the left ones
on the left."""
import math
import os
import tempfile

import edf_fixtures
import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
LABELS = ["Fp1", "Fp2", "F3", "F4", "Cz", "C3", "C4", "P3", "O2"]
CX, CY, R = 75.0, 0.53 * 150, 0.4 * 150


def project(direction):
    x, y, z = direction
    r = math.degrees(math.acos(max(-1.0, min(1.0, z)))) / 90
    a = 0.0 if abs(x) <= 1e-12 and abs(y) <= 1e-12 else math.atan2(y, x)
    return CX + R * r * math.cos(a), CY - R * r * math.sin(a)


with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "Documents")
    os.makedirs(root)
    t = np.arange(256 * 20) / 256
    signals = []
    for c, label in enumerate(LABELS):
        d = np.round((800 + 120 * c) * np.sin(2 * np.pi * 10 * t) + 300 * np.sin(2 * np.pi * 4 * t + c))
        signals.append(edf_fixtures.Signal(label, 256, values=d.astype(np.int16)))
    path = edf_fixtures.write(os.path.join(tmp, "ten-twenty.edf"), signals, records=20)
    oracle.reply(PROBE, "import", path, root)
    out = oracle.reply(PROBE, "compact-figures", "--module", "Power Spectral Analysis", root, "0",
                       os.path.join(tmp, "out"))
    view = out["views"]["Scalp Topography"]
    heads = view["heads"]
    failures.equal("placed", sorted(view["placed"]), sorted(LABELS))
    failures.equal("heads", sorted(heads), sorted(LABELS))

    montage = mne.channels.make_standard_montage("standard_1020")
    theirs = {k.upper(): np.asarray(v) for k, v in montage.get_positions()["ch_pos"].items()}
    p = np.array(list(theirs.values()))
    # Least-squares sphere: |p|^2 = 2 p.c + k.
    A = np.hstack([2 * p, np.ones((len(p), 1))])
    centre = np.linalg.lstsq(A, (p ** 2).sum(axis=1), rcond=None)[0][:3]
    bound = R * 10 / 90
    for label in LABELS:
        w = theirs[label.upper()] - centre
        w = w / np.linalg.norm(w)
        polar = math.acos(max(-1.0, min(1.0, w[2]))) * 72 / 90
        azimuth = math.atan2(w[1], w[0])
        direction = (math.sin(polar) * math.cos(azimuth), math.sin(polar) * math.sin(azimuth), math.cos(polar))
        ex, ey = project(direction)
        ox, oy = heads[label]
        distance = math.hypot(ox - ex, oy - ey)
        failures.check(f"{label} place", distance < bound, f"({ox:.1f}, {oy:.1f}) is {distance:.1f} pt from "
                       f"MNE's ({ex:.1f}, {ey:.1f})")
    failures.check("Cz in the middle", math.hypot(heads["Cz"][0] - CX, heads["Cz"][1] - CY) < 2, heads["Cz"])
    failures.check("Fp1 towards the nose", heads["Fp1"][1] < CY - 0.6 * R, heads["Fp1"])
    failures.check("C3 on the left", heads["C3"][0] < CX - 0.3 * R, heads["C3"])
failures.finish("the topography heads place the 10-20 electrodes where MNE's standard montage does")
