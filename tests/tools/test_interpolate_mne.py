"""Rebuilding bad channels by spherical splines against MNE-Python: the weights with which
`nevoscan-probe interpolate` rebuilds a bad channel from the good ones equal those of MNE's
`_make_interpolation_matrix` (the matrix `interpolate_bads` uses: the 50-term Legendre kernel,
1e-5 added to the diagonal, a constant term) to 1e-8, and the rebuilt samples equal that matrix
applied to the good channels' samples.

The fixture makes the weights readable from the samples: good channel j carries a single 100 uV
pulse at sample j and random values only after all the pulses, so sample j of a rebuilt channel
is 100 times its weight on channel j."""
import json
import os
import tempfile

import edf_fixtures as fx
import oracle

np = oracle.require("numpy")
interpolation = oracle.require("mne.channels.interpolation")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

RATE = 100
SECONDS = 4


def positions(count, seed):
    rng = np.random.default_rng(seed)
    theta = rng.uniform(0.05, 1.9, count)  # polar angle from the vertex
    phi = rng.uniform(-np.pi, np.pi, count)
    r = rng.uniform(0.08, 0.1, count)  # the layout's own unit: only directions count
    return np.stack([r * np.sin(theta) * np.cos(phi), r * np.sin(theta) * np.sin(phi), r * np.cos(theta)], 1)


def check(count, bad, seed, folder):
    pos = positions(count, seed)
    rng = np.random.default_rng(seed + 1)
    good = [c for c in range(count) if c not in bad]
    digital = np.zeros((count, RATE * SECONDS), dtype=int)
    for j, c in enumerate(good):
        digital[c, j] = 1000  # 100 uV at 0.1 uV per step
    digital[:, count + 1:] = rng.integers(-3000, 3000, (count, RATE * SECONDS - count - 1))
    signals = [fx.Signal(f"E{c + 1}", RATE, physical=(-3276.8, 3276.7),
                         values=lambda k, j, c=c: int(digital[c, k * RATE + j])) for c in range(count)]
    path = fx.write(os.path.join(folder, f"rebuild-{seed}.edf"), signals, records=SECONDS)
    layout = os.path.join(folder, f"positions-{seed}.json")
    with open(layout, "w") as f:
        json.dump({f"E{c + 1}": list(map(float, pos[c])) for c in range(count)}, f)
    reply = oracle.reply(PROBE, "interpolate", path, layout, *bad)
    name = f"{count} channels, bad {bad}"
    failures.equal(f"{name}: notes", reply["notes"],
                   ["Interpolated from the good channels: " + ", ".join(f"E{c + 1}" for c in sorted(bad)) + "."])
    theirs = interpolation._make_interpolation_matrix(pos[good], pos[sorted(bad)], alpha=1e-5)
    samples = 0.1 * digital.astype(float)
    got = {entry["index"]: np.array(entry["samples"]) for entry in reply["channels"]}
    for row, c in enumerate(sorted(bad)):
        if not failures.check(f"{name}: channel {c}", c in got, "not rebuilt"):
            continue
        ours = got[c][: len(good)] / 100.0
        failures.close(f"{name}: weights of channel {c}", ours, theirs[row], atol=1e-8)
        failures.close(f"{name}: samples of channel {c}", got[c], theirs[row] @ samples[good], rtol=1e-9,
                       atol=1e-7)


def main():
    with tempfile.TemporaryDirectory() as folder:
        check(8, [3], 1, folder)
        check(19, [0, 7, 12], 2, folder)
        check(32, [5, 6, 30], 3, folder)
    failures.finish("spline rebuilding equals MNE's interpolation matrix")


main()
