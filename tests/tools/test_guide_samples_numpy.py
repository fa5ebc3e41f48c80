"""The user guide's sample data against an independent NumPy transcription: the SplitMix64 stream
seeded 1229, Box-Muller normals with u1 clamped at 1e-12, coloured noise v = 0.9 v + N, the six
named sources and the twelve background spots (over the head positions of the 19 channels, which the probe
reports), the stable sort by power, the pseudo-inverse (within 1e-12 of numpy.linalg.pinv relative
to its largest entry), the variance shares, the decimation and fit samples, the channel traces and the
electrode values. Two probe runs must print the same data."""
import math

import oracle

np = oracle.require("numpy")

RATE = 128
SAMPLES = 1280
TWO_PI = 2 * math.pi
PRINTED = 256


class Draws(oracle.SplitMix64):
    def uniform(self):
        return (self.next() >> 11) * 2.0 ** -53

    def normal(self):
        u1 = self.uniform()
        u2 = self.uniform()
        return math.sqrt(-2 * math.log(max(u1, 1e-12))) * math.cos(TWO_PI * u2)

    def add_coloured_noise(self, course, k):
        v = 0.0
        for j in range(len(course)):
            v = 0.9 * v + self.normal()
            course[j] += v * k


def t(j):
    return j / RATE


def source_map(weights, scale):
    mean = sum(weights) / len(weights)
    return [(w - mean) * scale for w in weights]


def sources(positions):
    """The 18 sources in draw order as (map, float32 course)."""
    draws = Draws(1229)
    out = []

    def g(d):
        q = d / 0.12
        return math.exp(-0.5 * (q * q))

    course = [2.4 * (g(t(j) - 1.4) + g(t(j) - 4.9) + g(t(j) - 8.1)) for j in range(SAMPLES)]
    draws.add_coloured_noise(course, 0.01)
    out.append(([1, 1, 0.55, 0.5, 0.45, 0.5, 0.55, 0.15, 0.1, 0.08, 0.1, 0.15, 0.03, 0.02, 0.02, 0.02, 0.03, 0, 0],
                35, course))

    course = [0.0] * SAMPLES
    draws.add_coloured_noise(course, 0.05)
    for j in range(SAMPLES):
        course[j] += math.sin(TWO_PI * 10 * t(j)) * (0.4 * math.sin(TWO_PI * 0.2 * t(j)) + 0.6)
    out.append(([0, 0, 0.05, 0.05, 0.05, 0.05, 0.05, 0.1, 0.2, 0.25, 0.2, 0.1, 0.5, 0.7, 0.8, 0.7, 0.5, 1, 1],
                26, course))

    course = [0.0] * SAMPLES
    draws.add_coloured_noise(course, 0.06)
    for j in range(SAMPLES):
        course[j] += 0.7 * math.sin(TWO_PI * 11 * t(j) + 0.7)
    out.append(([0.05, 0.05, 0.1, 0.3, 0.2, 0.3, 0.1, 0.25, 0.9, 0.6, 0.9, 0.25, 0.1, 0.3, 0.2, 0.3, 0.1, 0.05,
                 0.05], 15, course))

    course = [0.0] * SAMPLES
    draws.add_coloured_noise(course, 0.06)
    for j in range(SAMPLES):
        course[j] += 0.8 * math.sin(TWO_PI * 6 * t(j)) * (0.3 * math.cos(TWO_PI * 0.15 * t(j)) + 0.7)
    out.append(([0.3, 0.3, 0.2, 0.6, 1, 0.6, 0.2, 0.1, 0.3, 0.6, 0.3, 0.1, 0.05, 0.15, 0.25, 0.15, 0.05, 0, 0],
                12, course))

    course = [draws.normal() * (1.6 if 4 < t(j) < 6 else 0.4) for j in range(SAMPLES)]
    out.append(([0.05, 0.02, 0.5, 0.1, 0.02, 0.02, 0.02, 1, 0.15, 0.02, 0.02, 0.02, 0.3, 0.05, 0.02, 0.02, 0.02,
                 0.05, 0.02], 9, course))

    course = [0.0] * SAMPLES
    draws.add_coloured_noise(course, 0.02)
    for j in range(SAMPLES):
        course[j] += math.sin(TWO_PI * 50 * t(j))
    out.append(([0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0.05, 0.05, 0.05, 0.2, 1, 0.05, 0.05, 0.05, 0.05, 0.35,
                 0.05, 0.1], 9, course))

    for _ in range(12):
        a, b, c = draws.normal(), draws.normal(), draws.normal()
        c = abs(c) + 0.6
        length = math.sqrt(a * a + b * b + c * c)
        a, b, c = a / length, b / length, c / length
        weights = []
        for (x, y, z) in positions:
            norm = max(math.sqrt(x * x + y * y + z * z), 1e-9)
            cosine = min(max((a * x + b * y + c * z) / norm, -1.0), 1.0)
            q = math.acos(cosine) / 0.75
            weights.append(math.exp(-0.5 * (q * q)))
        f = 4 + 12 * draws.uniform()
        phase = TWO_PI * draws.uniform()
        course = [0.0] * SAMPLES
        draws.add_coloured_noise(course, 0.25)
        for j in range(SAMPLES):
            course[j] += 0.5 * math.sin(phase + TWO_PI * f * t(j))
        out.append((weights, 3 + 2 * draws.uniform(), course))

    made = []
    for weights, scale, course in out:
        made.append((np.array(source_map(weights, scale)), np.array(course, dtype=np.float32)))
    return made


def power(source):
    weights, course = source
    x = course.astype(np.float64)
    return float(np.mean((x - x.mean()) ** 2) * np.sum(weights ** 2))


def main():
    failures = oracle.Failures()
    probe = oracle.program("nevoscan-probe")
    ours = oracle.reply(probe, "guide-samples")
    again = oracle.reply(probe, "guide-samples")
    failures.check("two runs print the same data", ours == again, "the second run differs")

    labels = ours["labels"]["ica"]
    mixing = np.array(ours["mixing"], dtype=float)
    unmixing = np.array(ours["unmixing"], dtype=float)
    failures.equal("mixing shape", mixing.shape, (19, 18))
    failures.equal("unmixing shape", unmixing.shape, (18, 19))

    # The background spots are placed over the app's own head positions of the 19 channels, which
    # the probe prints; everything else the oracle derives itself.
    positions = [tuple(p) for p in ours["icaPositions"]]
    failures.equal("positions", len(positions), 19)

    reference = sources(positions)
    powers = [power(s) for s in reference]
    order = sorted(range(len(reference)), key=lambda i: -powers[i])  # Python's sort is stable
    expected = [reference[i] for i in order]
    sorted_powers = [powers[i] for i in order]

    for i, (weights, course) in enumerate(expected):
        theirs = ours["sources"][i]
        failures.close(f"source {i} map", theirs["map"], weights, rtol=0, atol=0)
        failures.close(f"source {i} course", theirs["course"], course[:PRINTED].astype(float), rtol=0, atol=0)
        failures.close(f"source {i} mixing column", mixing[:, i], weights, rtol=1e-12, atol=1e-12)
        failures.close(f"trace course {i}", ours["traces"]["courses"][i], course[:PRINTED].astype(float), rtol=0, atol=0)

    A = np.column_stack([w for w, _ in expected])
    pinv = np.linalg.pinv(A)
    # Within 1e-12 of the largest entry: the mixing's condition number (some 1e5) puts even two
    # backward-stable pseudo-inverses (SVD, QR) about 1e-10 apart in entries of some 700.
    scale = np.abs(pinv).max()
    failures.close("unmixing = pinv(mixing)", unmixing, pinv, rtol=0, atol=1e-12 * scale)
    failures.close("unmixing times mixing", unmixing @ mixing, np.eye(18), rtol=0, atol=1e-10)

    total = sum(sorted_powers)
    failures.close("variance shares", ours["fit"]["varianceShare"], [p / total for p in sorted_powers],
                   rtol=1e-12, atol=1e-15)

    # Summed over the components in order, in double precision, then stored as float32.
    sums = np.zeros((19, SAMPLES))
    for k, (_, course) in enumerate(expected):
        sums += np.outer(A[:, k], course.astype(np.float64))
    channels = sums.astype(np.float32)
    failures.equal("trace length", ours["traces"]["length"], SAMPLES)
    failures.close("channel traces", ours["traces"]["channels"], channels[:, :PRINTED].astype(float),
                   rtol=0, atol=0)

    fit = ours["fit"]
    stretches = ours["stretches"]
    failures.equal("bad stretches", stretches, [[21, 23], [147, 148]])
    left_out = sum(end - start for start, end in stretches)
    usable = int((300 - left_out) * RATE)
    n = 18
    decimation = max(-(-usable // (30 * n * n)), 1)
    failures.equal("fit seconds", fit["fitSeconds"], 300 - left_out)
    failures.equal("decimation", fit["decimation"], decimation)
    failures.equal("decimation value", decimation, 4)
    failures.equal("fit samples", fit["fitSamples"], usable // decimation)
    failures.equal("fit samples value", fit["fitSamples"], 9504)
    failures.equal("left-out stretches", fit["leftOutStretches"], [[21, 23], [147, 148]])
    failures.equal("rank", fit["rank"], 18)
    failures.equal("scores", len(fit["scores"]), 18)
    artefacts = [i for i, label in enumerate(fit["scores"]) if label != "brain"]
    failures.equal("removal start", ours["removalStart"], {"removed": artefacts, "selected": 0, "showsGrid": False})
    failures.equal("component line", ours["componentLine"], "18 components from 19 channels")

    values = ours["electrodeValues"]
    table = {k.upper(): v for k, v in ours["headPositions"].items()}
    expected_values = {}
    for label in ours["labels"]["channels"]:
        p = table.get(label.upper())
        if p is None:
            continue
        r = math.sqrt(sum(c * c for c in p))
        if not r > 1e-12:
            continue
        w = max(0.55 - p[1] / r, 0.0)
        expected_values[label] = 160 * (w / 1.55) ** 2.4 + 18
    failures.equal("electrode value labels", sorted(values), sorted(expected_values))
    for label, value in expected_values.items():
        if label in values:
            failures.close(f"electrode value {label}", values[label], value, rtol=1e-13)
    failures.check("frontal value", values.get("Fp1") == 18, f"Fp1 {values.get('Fp1')}")
    top = sorted(values, key=lambda k: -values[k])[:3]
    failures.equal("highest values", sorted(top), ["O1", "O2", "Oz"])

    decisions = {s["label"]: s["decision"] for s in ours["suggestions"]}
    for label in ("T10", "T8"):
        failures.equal(f"{label} decision", decisions.get(label), "user_confirmed_bad")
    for label, decision in decisions.items():
        if label not in ("T10", "T8"):
            failures.equal(f"{label} decision", decision, "suggested")

    failures.finish()


if __name__ == "__main__":
    main()
