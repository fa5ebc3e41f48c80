"""The compact bad-channel map against MNE-Python's standard_1020 montage: each 10-20 site is
drawn where MNE's direction from the centre of its best-fitting sphere projects (polar angle over
90 degrees as the share of the head's radius, the azimuth from the right ear with the nose up),
after scaling MNE's polar angles by 72/90 as the position table's own check does (MNE puts the
10-20 ring on the equator, the table 18 degrees above it). Every shared label lies within 10
degrees of arc (as a share of the radius) of MNE's projection; Fz is straight up, T8 to the right,
Cz at the centre, and every site below the equator outside the head (a placed layout's sites
below it are the unit tests' business: the table has few)."""
import math

import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
SIDE = 250.0
BOUND = 10.0 / 90.0  # of the head's radius
# The ear and mastoid sites sit where MNE's realistic head and the table's sphere differ most (the
# position table's own check leaves them out too).
EARS = {"A1", "A2", "M1", "M2", "LPA", "RPA"}


def main():
    montage = mne.channels.make_standard_montage("standard_1020")
    theirs = {k: v for k, v in montage.get_positions()["ch_pos"].items()}
    # The old temporal names (T3, T4, T5, T6) share their places with T7, T8, P7 and P8, and a
    # second label at a place already taken is not drawn: they are left out.
    labels = sorted(k for k in theirs if k not in ("T3", "T4", "T5", "T6"))
    ours = oracle.reply(PROBE, "phone-bad-channel-map", str(SIDE), *labels)
    cx, cy, r = ours["centreX"], ours["centreY"], ours["radius"]
    failures.close("radius", r, 0.42 * SIDE, atol=1e-9)
    failures.equal("centre", (cx, cy), (SIDE / 2, SIDE / 2 + 6))
    drawn = {e["label"]: e for e in ours["electrodes"]}
    failures.check("placed", len(drawn) > 80, f"only {len(drawn)} sites placed")

    p = np.array([theirs[k] for k in labels])
    solution = np.linalg.lstsq(np.c_[2 * p, np.ones(len(p))], (p ** 2).sum(axis=1), rcond=None)[0]
    centre = solution[:3]
    worst = (0.0, "")
    for label, e in drawn.items():
        if label not in theirs or label in EARS:
            continue
        v = theirs[label] - centre
        v /= np.linalg.norm(v)
        rho = 0.8 * math.degrees(math.acos(max(-1.0, min(1.0, v[2])))) / 90
        phi = math.atan2(v[1], v[0])
        ex, ey = cx + r * rho * math.cos(phi), cy - r * rho * math.sin(phi)
        off = math.hypot(e["px"] - ex, e["py"] - ey) / r
        failures.check(label, off < BOUND, f"{off:.3f} of the radius from MNE's projection")
        worst = max(worst, (off, label))
        # Our own point drawn by the formula: rho = acos(z) / 90 degrees, +y towards the nose.
        own_rho = math.degrees(math.acos(max(-1.0, min(1.0, e["z"])))) / 90
        own_phi = math.atan2(e["y"], e["x"]) if abs(e["x"]) > 1e-12 or abs(e["y"]) > 1e-12 else 0.0
        failures.check(label + " formula",
                       math.hypot(e["px"] - (cx + r * own_rho * math.cos(own_phi)),
                                  e["py"] - (cy - r * own_rho * math.sin(own_phi))) < 1e-9,
                       "not drawn by its own direction")
        distance = math.hypot(e["px"] - cx, e["py"] - cy)
        if e["z"] < 0:
            failures.check(label + " below", distance > r, f"below the equator but {distance:.1f} from the centre")
    fz, t8, cz = drawn["Fz"], drawn["T8"], drawn["Cz"]
    failures.check("Fz up", abs(fz["px"] - cx) < 1 and fz["py"] < cy - 0.2 * r, f"Fz at {fz['px']}, {fz['py']}")
    failures.check("T8 right", abs(t8["py"] - cy) < 1 and t8["px"] > cx + 0.5 * r, f"T8 at {t8['px']}, {t8['py']}")
    failures.check("Cz centre", math.hypot(cz["px"] - cx, cz["py"] - cy) < 1, f"Cz at {cz['px']}, {cz['py']}")
    print(f"{len(drawn)} sites drawn, largest difference {worst[0]:.3f} of the radius ({worst[1]})")
    failures.finish()


if __name__ == "__main__":
    main()
