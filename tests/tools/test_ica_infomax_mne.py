"""Extended Infomax and the ICA unmixer against MNE-Python's extended Infomax.

1. Step for step: on the same whitened single-precision data, from identity weights, with MNE's
   permutations replaced by the very shuffles our SplitMix64 generator makes (fewer than 6000
   samples, so the kurtosis estimates draw nothing) and MNE given our block size, learning rate,
   annealing, tolerance and blow-up constants, both learn the same weights. MNE computes in double
   and we form the block products in single precision, so the weights agree closely, not exactly.
2. Recovery: on a mixture of super- and sub-Gaussian sources, our whole unmixer and MNE's Infomax
   (on data whitened by NumPy) both recover every source (|correlation| > 0.99 after matching).
"""
import math
import os
import tempfile

import oracle

np, infomax_ = oracle.require("numpy", "mne.preprocessing.infomax_")
PROGRAM = oracle.program("nevoscan-ica")
failures = oracle.Failures()


SplitMix64 = oracle.SplitMix64


def our_permutations(n, seed):
    """The sample order of every pass: one Fisher-Yates shuffle per pass, never reset."""
    rng = SplitMix64(seed)
    order = list(range(n))
    while True:
        for i in range(n - 1, 0, -1):
            j = rng.next() % (i + 1)
            order[i], order[j] = order[j], order[i]
        yield np.array(order)


def run(mode, data, seed, max_passes):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "data.f32")
        np.ascontiguousarray(data, dtype=np.float32).tofile(path)
        return oracle.reply(PROGRAM, mode, path, data.shape[0], data.shape[1], seed, max_passes)


def sources(n, count, rng):
    t = np.arange(n)
    s = np.empty((n, count))
    for j in range(count):
        kind = j % 3
        if kind == 0:
            s[:, j] = rng.laplace(size=n)
        elif kind == 1:
            s[:, j] = rng.uniform(-1, 1, size=n)
        else:
            s[:, j] = np.sin(2 * np.pi * (0.013 * (j + 1) + 0.0007) * t + rng.uniform(0, 0.3, size=n))
    s -= s.mean(axis=0)
    return s / s.std(axis=0)


def whiten(x):
    x = x - x.mean(axis=0)
    lam, v = np.linalg.eigh(x.T @ x / x.shape[0])
    order = np.argsort(lam)[::-1]
    return x @ (v[:, order] / np.sqrt(lam[order])), (v[:, order] / np.sqrt(lam[order])).T


def mne_infomax(white, seed, max_passes, permutations=None):
    n, m = white.shape
    original = infomax_.random_permutation
    if permutations is not None:
        infomax_.random_permutation = lambda n_samples, rng: next(permutations)
    try:
        return infomax_.infomax(
            white.astype(np.float64), l_rate=0.00065 / math.log(max(m, 3)),
            block=int(math.ceil(min(0.3 * n, 5 * math.log(n)))), w_change=0.0000004, anneal_deg=60.0,
            anneal_step=0.98, extended=True, n_subgauss=1, kurt_size=6000, ext_blocks=1,
            max_iter=max_passes, random_state=seed, blowup=1e9, blowup_fac=0.8, n_small_angle=None,
            use_bias=True, verbose=False, return_n_iter=True)
    finally:
        infomax_.random_permutation = original


def best_correlations(truth, found):
    c = np.corrcoef(truth.T, found.T)[: truth.shape[1], truth.shape[1]:]
    return np.abs(c).max(axis=1)


def step_for_step():
    rng = np.random.default_rng(11)
    n, m, seed = 3000, 5, 20261129
    s = sources(n, m, rng)
    mix = rng.normal(size=(m, m)) + 2 * np.eye(m)
    white, _ = whiten(s @ mix.T)
    white = white.astype(np.float32)
    for passes, tolerance in ((3, 1e-6), (400, 1e-5)):
        ours = run("infomax", white, seed, passes)
        theirs, steps = mne_infomax(white, seed, passes, our_permutations(n, seed))
        w = np.array(ours["weights"]).reshape(m, m)
        err = np.max(np.abs(w - theirs)) / np.max(np.abs(theirs))
        print(f"step for step, {passes} passes: ours {ours['passes']} passes, MNE {steps}; "
              f"relative weight difference {err:.2e}")
        if err > tolerance:
            failures.add(f"{passes} passes: weights differ from MNE by {err:g} (relative)")
        if passes == 3 and ours["passes"] != 3:
            failures.add(f"3 passes asked, {ours['passes']} ran")
        # MNE reports the pass limit, not the pass it converged on.
        if passes > 3 and not (ours["converged"] and ours["passes"] < steps):
            failures.add(f"converged {ours['converged']} after {ours['passes']} passes")


def recovery():
    rng = np.random.default_rng(5)
    n, k, seed = 20000, 8, 20261129
    s = sources(n, k, rng)
    x = s @ (rng.normal(size=(k, k)) + 2 * np.eye(k)).T + 50 * rng.normal(size=k)
    ours = run("unmix", x.astype(np.float32), seed, 1000)
    m = ours["components"]
    unmixing = np.array(ours["unmixing"]).reshape(m, k)
    mixing = np.array(ours["mixing"]).reshape(k, m)
    if m != k or ours["rank"] != k or not ours["converged"]:
        failures.add(f"unmixer: {m} components, rank {ours['rank']}, converged {ours['converged']}")
        return
    if np.max(np.abs(unmixing @ mixing - np.eye(m))) > 1e-8:
        failures.add("unmixer: unmixing times mixing is not the identity")
    if abs(sum(ours["varianceShare"]) - 1) > 1e-9:
        failures.add("unmixer: variance shares do not sum to 1")
    centred = x - x.mean(axis=0)
    ours_best = best_correlations(s, centred @ unmixing.T)
    white, p = whiten(x)
    theirs, _ = mne_infomax(white, 0, 1000)
    theirs_best = best_correlations(s, white @ theirs.T)
    print("recovery |r| ours:", np.round(ours_best, 5), "MNE:", np.round(theirs_best, 5))
    for who, best in (("ours", ours_best), ("MNE", theirs_best)):
        if np.min(best) <= 0.99:
            failures.add(f"{who}: a source is recovered with |r| {np.min(best):.4f} only")
    # The two unmixings agree row for row after matching and sign/scale normalisation.
    a = unmixing / np.linalg.norm(unmixing, axis=1, keepdims=True)
    b = theirs @ p
    b /= np.linalg.norm(b, axis=1, keepdims=True)
    agreement = np.abs(a @ b.T).max(axis=1)
    print("unmixing row agreement with MNE:", np.round(agreement, 5))
    if np.min(agreement) <= 0.99:
        failures.add(f"an unmixing row matches MNE's with cosine {np.min(agreement):.4f} only")


step_for_step()
recovery()
failures.finish()
