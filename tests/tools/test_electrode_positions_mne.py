"""The electrode position table against MNE-Python's standard_1005 montage (Oostenveld's 10-05
positions on a realistic head). MNE's positions are turned into directions from the centre of the
sphere that fits them best. That montage puts the 10-20 ring (Fpz, T7, Oz) on the sphere's
equator, while the table's ideal sphere puts it 18 degrees above the nasion-inion plane, 72 degrees
from the vertex: MNE's polar angles are scaled by 72/90 before comparing. Then every label both
know (the ear labels aside) must point within 10 degrees of MNE's; measured, the largest
difference is 8 degrees (Iz), 7 degrees on the 10-20 labels."""
import oracle

np = oracle.require("numpy")
mne = oracle.require("mne")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
BOUND_DEGREES = 10.0


def main():
    ours = oracle.reply(PROBE, "electrode-positions")
    positions = {k: np.array(v) for k, v in ours["positions"].items()}
    failures.equal("keys", len(positions), 355)
    failures.equal("10-10 labels", len(ours["tenTen"]), 95)
    failures.equal("10-5 labels", sorted(ours["tenFive"]), sorted(set(positions) | set(ours["ears"])))

    montage = mne.channels.make_standard_montage("standard_1005")
    theirs = {k.upper(): v for k, v in montage.get_positions()["ch_pos"].items()}
    common = sorted(k for k in positions if k in theirs and k not in ours["ears"])
    failures.check("shared labels", len(common) > 300, f"only {len(common)} labels shared with MNE")

    # Centre of the least-squares sphere through MNE's positions.
    p = np.array([theirs[k] for k in common])
    solution = np.linalg.lstsq(np.c_[2 * p, np.ones(len(p))], (p ** 2).sum(axis=1), rcond=None)[0]
    centre = solution[:3]
    worst = (0.0, "")
    for label in common:
        v = theirs[label] - centre
        v /= np.linalg.norm(v)
        theta = 0.8 * np.arccos(np.clip(v[2], -1, 1))
        phi = np.arctan2(v[1], v[0])
        w = np.array([np.sin(theta) * np.cos(phi), np.sin(theta) * np.sin(phi), np.cos(theta)])
        angle = np.degrees(np.arccos(np.clip(w @ positions[label], -1, 1)))
        failures.check(label, angle < BOUND_DEGREES, f"{angle:.1f} degrees from MNE's direction")
        worst = max(worst, (angle, label))
    print(f"{len(common)} labels compared, largest difference {worst[0]:.1f} degrees ({worst[1]})")
    failures.finish()


if __name__ == "__main__":
    main()
