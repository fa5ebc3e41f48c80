"""The Export Segment panel's lower-rate choices through nevoscan-probe segment-panel, against a
brute force over the candidates F/2, F/3, ... down to 32 Hz on random files: random record
durations, random samples per record (mostly smooth numbers, some primes) and random channel
subsets, an annotation signal among them now and then. A chosen rate outside the options must be
refused with the writer's sentence; each offered one must plan."""
import math
import os
import random
import tempfile

import edf_fixtures as fx
import oracle

PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()


def whole(x):
    return abs(x - round(x)) <= (1e-9 * abs(x) if abs(x) >= 1 else 1e-9)


def brute_force(channels, duration):
    """channels: (samples per record, is annotation) of the chosen signals."""
    considered = [(spr, spr / duration) for spr, annotation in channels if not annotation]
    if not considered:
        return []
    fastest = max(rate for _, rate in considered)
    offered = []
    n = 2
    while fastest / n >= 31.999999999:
        r = fastest / n
        n += 1
        if not whole(r) or not whole(r * duration) or round(r * duration) < 1:
            continue
        ok = True
        for spr, rate in considered:
            if rate <= r + 1e-9:
                continue
            k = rate / r
            if not whole(k) or spr % round(k) != 0:
                ok = False
                break
        if ok:
            offered.append(float(round(r)))
    return sorted(set(offered), reverse=True)


SMOOTH = [2 ** a * 3 ** b * 5 ** c for a in range(11) for b in range(4) for c in range(3)]
SMOOTH = [s for s in SMOOTH if 8 <= s <= 4096]

rng = random.Random(20261227)
with tempfile.TemporaryDirectory(prefix="nevoscan-segment-rates-") as tmp:
    os.chmod(tmp, 0o700)
    for case in range(60):
        duration = rng.choice([1.0, 1.0, 0.5, 2.0, 0.25, 0.2, 4.0])
        count = rng.randint(1, 4)
        samples = [rng.choice(SMOOTH) if rng.random() < 0.85 else rng.choice([97, 101, 251, 509, 1021])
                   for _ in range(count)]
        signals = [fx.Signal(f"S{i}", spr) for i, spr in enumerate(samples)]
        annotation_at = None
        if rng.random() < 0.3:
            annotation_at = len(signals)
            signals.append(fx.annotation_signal(rng.choice([30, 60, 512])))
        path = os.path.join(tmp, f"case{case}.edf")
        fx.write(path, signals, records=4, duration=duration)
        chosen = sorted(rng.sample(range(len(signals)), rng.randint(1, len(signals))))
        # A choice without a signal channel opens on the recording's selection: every signal.
        if all(i == annotation_at for i in chosen):
            chosen = [i for i in range(len(signals)) if i != annotation_at]
        expected = brute_force([(signals[i].samples, i == annotation_at) for i in chosen], duration)
        name = f"case {case} (records of {duration} s, samples {[signals[i].samples for i in chosen]})"
        reply = oracle.reply(PROBE, "segment-panel", path, 0, 4 * duration, *chosen)
        failures.equal(name + " rate options", reply["rateOptions"], expected)
        failures.equal(name + " choices", [c["rate"] for c in reply["rateChoices"]], [0.0] + expected)
        if expected:
            rate = rng.choice(expected)
            planned = oracle.reply(PROBE, "segment-panel", path, 0, 4 * duration, "--rate", rate, *chosen)
            failures.check(name + f" plans {rate}", "plan" in planned and "refusal" not in planned, planned)
        fastest = max(signals[i].samples / duration for i in chosen if i != annotation_at) \
            if any(i != annotation_at for i in chosen) else 0
        refused = next((r for r in range(33, int(fastest)) if float(r) not in expected), None)
        if refused is not None:
            answer = oracle.reply(PROBE, "segment-panel", path, 0, 4 * duration, "--rate", refused, *chosen)
            failures.equal(name + f" refuses {refused}", answer.get("refusal"),
                           f"{refused} Hz is not available for these channels. A lower rate must divide the rate "
                           "of every faster channel evenly and give whole samples per data record.")
            failures.check(name + f" no plan at {refused}", "plan" not in answer, answer)

failures.finish()
