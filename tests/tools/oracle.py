"""What the oracle checks tests/tools/test_*.py share: where the probe programs and the shared
test data are, how a check skips itself (exit code 77, which ctest reports as skipped), how a
probe is run, and how the failures of a check are collected, compared and reported.

Only the standard library is imported here; numpy is imported where an array comparison needs it,
and a check asks for numpy, scipy or mne with require() before it uses them."""
import importlib
import json
import os
import subprocess
import sys

SKIP = 77
_REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


MASK64 = (1 << 64) - 1


class SplitMix64:
    """The SplitMix64 stream the program's seeded draws come from: next() is one 64-bit word."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)


def skip(reason):
    """Ends the check as skipped, saying why."""
    print(f"skipped: {reason}")
    sys.exit(SKIP)


def require(*modules):
    """Imports each module (e.g. "numpy", "scipy.signal", "mne.preprocessing.infomax_") and
    returns them in order; skips the check when one of them is not installed for this Python."""
    loaded = []
    for name in modules:
        try:
            loaded.append(importlib.import_module(name))
        except ImportError as e:
            skip(f"{name} is not available to {sys.executable} ({e})")
    return loaded[0] if len(loaded) == 1 else tuple(loaded)


def shared_dir():
    """NEVOSCAN_SHARED_DIR, or the build's default: the folder `shared` next to the repository."""
    return os.environ.get("NEVOSCAN_SHARED_DIR") or os.path.join(_REPOSITORY, "..", "shared")


def external_dir():
    """The folder of external recordings written by other programs."""
    return os.path.join(shared_dir(), "testdata", "external")


def has_external():
    return os.path.isdir(external_dir())


def require_external(name=None):
    """The external folder (or the file `name` in it); skips the check when it is absent."""
    path = external_dir() if name is None else os.path.join(external_dir(), name)
    if not os.path.exists(path):
        skip(f"shared test data not found at {path} (set NEVOSCAN_SHARED_DIR)")
    return path


def external_recordings():
    """The EDF and BDF files of the external folder, sorted by name."""
    return sorted(f for f in os.listdir(external_dir()) if f.lower().endswith((".edf", ".bdf")))


def program(name):
    """The path of a probe program in NEVOSCAN_BIN_DIR (default build/bin of the repository).
    A probe that is not built is a broken build, not a reason to skip: the check fails."""
    directory = os.environ.get("NEVOSCAN_BIN_DIR") or os.path.join(_REPOSITORY, "build", "bin")
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        print(f"FAIL probe {path} is not built (build the tests, or set NEVOSCAN_BIN_DIR)", file=sys.stderr)
        sys.exit(1)
    return path


class ProbeError(RuntimeError):
    pass


def run(path, *args, request=None, exit_codes=(0,)):
    """Runs a probe with the arguments (and the request as JSON on standard input) and returns
    (exit code, reply parsed from its JSON output). An exit code outside `exit_codes` raises
    ProbeError with the probe's error output."""
    out = subprocess.run([path, *map(str, args)], capture_output=True,
                         input=None if request is None else json.dumps(request).encode())
    if out.returncode not in exit_codes:
        raise ProbeError(f"{os.path.basename(path)} {' '.join(map(str, args))}: exit {out.returncode}: "
                         f"{out.stdout.decode(errors='replace')} {out.stderr.decode(errors='replace')}")
    return out.returncode, json.loads(out.stdout)


def reply(path, *args, request=None):
    """The JSON reply of a probe run that must succeed."""
    return run(path, *args, request=request)[1]


def exact_mean_removed(x):
    """x less its mean, the mean summed exactly (math.fsum), so that a reference spectrum keeps the
    low bins of a recording with a large offset; a constant gives exact zeros (it has no spectrum)."""
    import math

    import numpy as np

    x = np.asarray(x, dtype=float)
    if x.size == 0 or np.all(x == x[0]):
        return np.zeros_like(x)
    return x - math.fsum(x) / x.size


def density_tolerance(x, window, nfft, fs, reference, rtol=1e-9):
    """How far a one-sided density computed in float64 from the samples x may lie from an exact
    reference, bin by bin: rtol of the reference plus the float64 floor of the computation. Removing
    a mean is a cancellation that leaves a constant of a few units in the last place of the largest
    sample; that constant reaches the spectrum through the window's own transform, so it is allowed
    only in the bins that transform reaches (DC and its neighbours), as a density D_k and its cross
    term 2 sqrt(P_k D_k) with the bin's power. Every bin also gets a transform floor of 1e-14 of the
    largest amplitude, the same way. `reference` is one density per bin (or rows of them)."""
    import numpy as np

    reference = np.asarray(reference, dtype=float)
    window = np.asarray(window, dtype=float)
    delta = 4 * np.spacing(np.max(np.abs(x))) if len(x) else 0.0
    leak = np.abs(np.fft.rfft(window, nfft))[:reference.shape[-1]]
    doubled = np.full(leak.shape, 2.0)
    doubled[0] = 1.0
    if nfft % 2 == 0 and leak.size == nfft // 2 + 1:
        doubled[-1] = 1.0
    floor = (delta * leak) ** 2 * doubled / (fs * np.sum(window ** 2)) + 1e-28 * reference.max(initial=0.0)
    return rtol * reference + 2 * np.sqrt(reference * floor) + floor


class Failures:
    """The failures of one check, each a line naming the case; finish() reports them and ends the
    check with exit code 1 when there are any."""

    def __init__(self):
        self.lines = []

    def __bool__(self):
        return bool(self.lines)

    def __len__(self):
        return len(self.lines)

    def add(self, line):
        self.lines.append(line)

    def check(self, name, ok, detail=""):
        if not ok:
            self.add(f"{name}: {detail}")
        return bool(ok)

    def equal(self, name, ours, expected, theirs="expected"):
        if ours != expected:
            self.add(f"{name}: ours {ours!r}, {theirs} {expected!r}")
            return False
        return True

    def close(self, name, ours, expected, rtol=0.0, atol=0.0):
        """Arrays of the same shape with |ours - expected| <= atol + rtol * |expected| everywhere
        (numpy.allclose; a NaN anywhere fails). The message names the case and the largest
        absolute and relative errors."""
        import numpy as np

        ours = np.asarray(ours, dtype=float)
        expected = np.asarray(expected, dtype=float)
        if ours.shape != expected.shape:
            self.add(f"{name}: {ours.shape} samples, expected {expected.shape}")
            return False
        if np.allclose(ours, expected, rtol=rtol, atol=atol, equal_nan=False):
            return True
        diff = np.abs(ours - expected)
        relative = diff / np.maximum(np.abs(expected), 1e-300)
        self.add(f"{name}: max abs error {np.nanmax(diff) if diff.size else 0:g}, max relative error "
                 f"{np.nanmax(relative) if relative.size else 0:g} (rtol {rtol:g}, atol {atol:g})"
                 f"{', NaN values' if np.isnan(diff).any() else ''}")
        return False

    def within(self, name, ours, expected, tolerance):
        """Arrays of the same shape with |ours - expected| <= tolerance everywhere (an array of the
        same shape); the message names the case and the worst bin."""
        import numpy as np

        ours = np.asarray(ours, dtype=float)
        expected = np.asarray(expected, dtype=float)
        tolerance = np.broadcast_to(np.asarray(tolerance, dtype=float), expected.shape)
        if ours.shape != expected.shape:
            self.add(f"{name}: {ours.shape} values, expected {expected.shape}")
            return False
        excess = np.abs(ours - expected) - tolerance
        if np.all(excess <= 0):
            return True
        worst = np.unravel_index(np.nanargmax(np.where(np.isnan(excess), np.inf, excess)), excess.shape)
        self.add(f"{name}: at {tuple(int(i) for i in worst)} ours {ours[worst]:.17g}, expected "
                 f"{expected[worst]:.17g}, allowed {tolerance[worst]:.3g}")
        return False

    def finish(self, passed="ok"):
        """Prints the failures and exits 1, or prints `passed` and exits 0."""
        if self.lines:
            for line in self.lines:
                print("FAIL", line)
            print(f"{len(self.lines)} failures")
            sys.exit(1)
        print(passed)
        sys.exit(0)
