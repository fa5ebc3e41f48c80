"""Paired contrast statistics against an independent Python transcription: the SplitMix64 stream,
the Monte Carlo sign-flip p-values and the bootstrap interval must match bit for bit, and the
exact p-values must equal a brute-force enumeration of every sign assignment."""
import itertools
import math
import random

import oracle

MASK = (1 << 64) - 1


class SplitMix64(oracle.SplitMix64):
    def below(self, n):
        threshold = (1 << 64) % n
        while True:
            r = self.next()
            if r >= threshold:
                return r % n


def signed_ranks(d):
    order = sorted(range(len(d)), key=lambda i: abs(d[i]))
    ranks = [0.0] * len(d)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and abs(d[order[j + 1]]) == abs(d[order[i]]):
            j += 1
        rank = ((i + 1) + (j + 1)) / 2.0
        for k in range(i, j + 1):
            ranks[order[k]] = -rank if d[order[k]] < 0 else rank
        i = j + 1
    return ranks


def prepared(x):
    m = len(x)
    largest = max(abs(v) for v in x)
    y = [v / largest for v in x]
    mag = [abs(v) for v in y]
    total = 0.0
    abs_total = 0.0
    for v, a in zip(y, mag):
        total += v
        abs_total += a
    tolerance = abs_total * 2.0 ** -52 * float(max(m, 8))
    return mag, abs(total) - tolerance


def sign_flip_brute_force(x):
    """Every assignment of signs, enumerated independently of the bit order."""
    if not x:
        return 1.0
    mag, threshold = prepared(x)
    count = 0
    for signs in itertools.product((1.0, -1.0), repeat=len(x)):
        s = 0.0
        for sign, a in zip(signs, mag):
            s += a if sign > 0 else -a
        if abs(s) >= threshold:
            count += 1
    return count / 2 ** len(x)


def sign_flip_monte_carlo(x, resamples, rng):
    mag, threshold = prepared(x)
    count = 0
    for _ in range(resamples):
        s = 0.0
        for a in mag:
            s += -a if rng.next() & 1 else a
        if abs(s) >= threshold:
            count += 1
    return (count + 1) / (resamples + 1)


def quantile(v, q):
    h = (len(v) - 1) * q
    lo, hi = math.floor(h), math.ceil(h)
    return v[lo] + (h - lo) * (v[hi] - v[lo])


def expected(differences, resamples, seed):
    nonzero = [d for d in differences if d != 0]
    n = len(nonzero)
    rng = SplitMix64(seed)
    if n <= 20:
        wilcoxon = sign_flip_brute_force(signed_ranks(nonzero))
        permutation = sign_flip_brute_force(nonzero)
        assignments = 2 ** n
    else:
        wilcoxon = sign_flip_monte_carlo(signed_ranks(nonzero), resamples, rng)
        permutation = sign_flip_monte_carlo(nonzero, resamples, rng)
        assignments = resamples
    out = {"wilcoxonP": wilcoxon, "permutationP": permutation, "nonzeroSampleSize": n,
           "sampleSize": len(differences), "wilcoxonSignAssignments": assignments,
           "permutationSignAssignments": assignments}
    if len(differences) >= 2:
        count = len(differences)
        replicates = []
        for _ in range(resamples):
            s = 0.0
            for _ in range(count):
                s += differences[rng.below(count)] / float(count)
            replicates.append(s)
        replicates.sort()
        out["bootstrapCILow"] = quantile(replicates, 0.025)
        out["bootstrapCIHigh"] = quantile(replicates, 0.975)
        out["bootstrapReplicates"] = resamples
    else:
        out["bootstrapReplicates"] = 0
    return out


def main():
    probe = oracle.program("nevoscan-probe")
    failures = oracle.Failures()

    # The generator's published first outputs of seed 0.
    g = SplitMix64(0)
    failures.equal("splitmix64 seed 0", [g.next(), g.next()], [0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4])

    generator = random.Random(20261219)
    cases = [
        ("five positive", [1.0, 2.0, 3.0, 4.0, 5.0], 9999, 42),
        ("tie of magnitudes", [1.0, -1.0, 2.0], 9999, 7),
        ("zeros among values", [0.0, 0.25, -0.5, 0.0, 1.5, 2.0], 500, 3),
        ("all zero", [0.0, 0.0, 0.0], 200, 1),
        ("twenty exact", [generator.gauss(0.3, 1.0) for _ in range(20)], 300, 11),
        ("twenty-one monte carlo", [generator.gauss(0.2, 1.0) for _ in range(21)], 999, 2026),
        ("monte carlo with ties", [float(generator.randint(-4, 4)) for _ in range(40)], 1500, 2 ** 63 + 5),
        ("large seed", [generator.uniform(-1e6, 1e6) for _ in range(25)], 9999, MASK),
    ]
    for name, differences, resamples, seed in cases:
        ours = oracle.reply(probe, "paired-inference", seed, resamples, 1, *[repr(d) for d in differences])
        for key, value in expected(differences, resamples, seed).items():
            # Bit for bit: the JSON numbers read back to the very doubles.
            failures.equal(f"{name}: {key}", ours.get(key), value)
        failures.equal(f"{name}: randomSeed", ours.get("randomSeed"), seed)
    failures.finish("paired inference equals the Python transcription")


if __name__ == "__main__":
    main()
