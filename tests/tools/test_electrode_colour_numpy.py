"""The electrode map's colour measures (`nevoscan-probe electrode-colour`) against NumPy on
recordings written here: for each band, absolute and relative, the power of the one-sided
periodogram of the Hann-tapered, mean-removed window zero padded to a power of two (rfft), summed
over the band's bins times the bin width (gamma keeps 80 Hz), the share over every bin above 0 Hz;
the amplitude as the RMS about the mean with 1/N; the line noise as the largest power within 1 Hz of
50 or 60 Hz over the upper median of the powers more than 2 and at most 6 Hz away, only for
channels sampled above 120 Hz (a 120 Hz channel gets none, a 128 Hz one does). A channel whose unit
is not a voltage gets no value; a millivolt channel is measured in microvolts."""
import os
import tempfile

import edf_fixtures
import oracle

np = oracle.require("numpy")
PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()
BANDS = {"delta": (0.5, 4), "theta": (4, 8), "alpha": (8, 13), "beta": (13, 30), "gamma": (30, 80)}
RTOL = 1e-9


def digital_signal(label, values, rate, seconds, dimension="uV", physical=3200.0):
    """The values quantised to 16-bit samples and the physical values the file then holds."""
    digital = np.clip(np.round(values / physical * 32767), -32768, 32767).astype(np.int64)
    signal = edf_fixtures.Signal(label, rate, dimension=dimension, physical=(-physical, physical),
                                 values=digital)
    # EDF: physical = (d - dmin) * (pmax - pmin) / (dmax - dmin) + pmin.
    return signal, (digital + 32768) * (2 * physical) / 65535 - physical


def periodogram(x, fs):
    x = oracle.exact_mean_removed(x)
    n = len(x)
    w = np.hanning(n)
    nfft = 1 << (n - 1).bit_length()
    p = np.abs(np.fft.rfft(x * w, nfft)) ** 2 / (fs * np.sum(w ** 2))
    p[1:-1] *= 2
    return np.arange(nfft // 2 + 1) * fs / nfft, p


def band_power(x, fs, band, relative):
    f, p = periodogram(x, fs)
    lower, upper = BANDS[band]
    inside = (f >= lower) & ((f <= upper) if band == "gamma" else (f < upper))
    if f[-1] < upper or not inside.any():
        return None
    width = f[1] - f[0]
    absolute = width * p[inside].sum()
    if not relative:
        return absolute
    total = width * p[f > 0].sum()
    return None if total <= 0 else 100 * absolute / total


def line_ratio(f, p, mains):
    near = np.abs(f - mains)
    if not (near <= 1).any():
        return None
    sides = np.sort(p[(near > 2) & (near <= 6)])
    if len(sides) == 0 or sides[len(sides) // 2] <= 0:
        return None
    return p[near <= 1].max() / sides[len(sides) // 2]


def line_noise(x, fs):
    if fs <= 120:
        return None
    f, p = periodogram(x, fs)
    ratios = [r for r in (line_ratio(f, p, 50), line_ratio(f, p, 60)) if r is not None]
    return max(ratios) if ratios else None


def rms(x):
    return float(np.sqrt(np.mean((x - np.mean(x)) ** 2)))


def compare(case, ours, expected):
    failures.equal(f"{case} channels", sorted(ours["values"]), sorted(expected))
    for label, value in expected.items():
        if label in ours["values"]:
            failures.close(f"{case} {label}", ours["values"][label], value, rtol=RTOL)


def main():
    rng = np.random.default_rng(7)
    fs, seconds = 512, 30
    t = np.arange(fs * seconds) / fs
    noise = lambda scale: scale * rng.standard_normal(t.size)
    wanted = {
        "Fp1": 30 * np.sin(2 * np.pi * 10 * t) + noise(3),
        "Cz": 20 * np.sin(2 * np.pi * 50 * t) + 8 * np.sin(2 * np.pi * 21 * t) + noise(2),
        "O1": 5 * np.sin(2 * np.pi * 60 * t) + 15 * np.sin(2 * np.pi * 6 * t) + noise(2),
        "T7": np.cumsum(noise(1)) * 0.2 + noise(4),
    }
    signals, physical = [], {}
    for label, values in wanted.items():
        s, x = digital_signal(label, values, fs, seconds)
        signals.append(s)
        physical[label] = x
    s, x = digital_signal("Pz", (25 * np.sin(2 * np.pi * 11 * t) + noise(2)) / 1000, fs, seconds, "mV", 3.2)
    signals.append(s)
    physical["Pz"] = x * 1000
    s, _ = digital_signal("Resp", 40 + noise(5), fs, seconds, "%", 100.0)
    signals.append(s)

    low = {}
    low_signals = []
    for label, rate in (("C3", 120), ("C4", 128)):
        tt = np.arange(rate * 8) / rate
        s, x = digital_signal(label, 30 * np.sin(2 * np.pi * 50 * tt) + 5 * rng.standard_normal(tt.size), rate, 8)
        low_signals.append(s)
        low[label] = (x, rate)

    with tempfile.TemporaryDirectory() as folder:
        path = edf_fixtures.write(os.path.join(folder, "window.edf"), signals, records=seconds)
        low_path = edf_fixtures.write(os.path.join(folder, "rates.edf"), low_signals, records=8)
        start, duration = 10, 20
        window = {k: v[start * fs:(start + duration) * fs] for k, v in physical.items()}
        for band in BANDS:
            for relative in (False, True):
                args = [path, start, duration, band] + (["--relative"] if relative else [])
                ours = oracle.reply(PROBE, "electrode-colour", *args)
                expected = {k: band_power(x, fs, band, relative) for k, x in window.items()}
                compare(f"{band} {'share' if relative else 'power'}", ours,
                        {k: v for k, v in expected.items() if v is not None})
                failures.equal(f"{band} unit", ours["unit"], "%" if relative else "\u00b5V\u00b2")
        compare("amplitude", oracle.reply(PROBE, "electrode-colour", path, start, duration, "amplitude"),
                {k: rms(x) for k, x in window.items()})
        ours = oracle.reply(PROBE, "electrode-colour", path, start, duration, "lineNoise")
        compare("line noise", ours, {k: v for k, x in window.items() if (v := line_noise(x, fs)) is not None})
        failures.check("line noise Cz", ours["values"].get("Cz", 0) > 100, f"Cz ratio {ours['values'].get('Cz')}")
        ours = oracle.reply(PROBE, "electrode-colour", low_path, 0, 8, "lineNoise")
        compare("line noise 120/128 Hz", ours, {"C4": line_noise(*low["C4"])})
        failures.check("line noise at 120 Hz", line_ratio(*periodogram(*low["C3"]), 50) is not None,
                       "the 120 Hz channel has a 50 Hz peak to leave out")
    failures.finish(f"colour measures equal NumPy's within {RTOL}")


if __name__ == "__main__":
    main()
