"""A small EDF/EDF+/BDF writer for test fixtures (gaps, overlapping records, skipped records,
negative record counts). Only the standard library; every header field can be overridden with
its raw text so that tests can also write broken headers."""

import struct


def _field(text, width):
    raw = text.encode("latin-1") if isinstance(text, str) else bytes(text)
    return raw[:width].ljust(width, b" ")


class Signal:
    def __init__(self, label, samples, dimension="uV", physical=(-3200.0, 3200.0),
                 digital=(-32768, 32767), prefiltering="", values=None):
        self.label = label
        self.samples = samples
        self.dimension = dimension
        self.physical = physical
        self.digital = digital
        self.prefiltering = prefiltering
        # function (record, sample) -> digital value, or a numpy integer array of every record's
        # digital values one after the other
        self.values = values


def annotation_signal(samples=30, bdf=False):
    return Signal("BDF Annotations" if bdf else "EDF Annotations", samples, dimension="",
                  physical=(-1.0, 1.0),
                  digital=(-8388608, 8388607) if bdf else (-32768, 32767))


def write(path, signals, onsets=None, records=None, duration=1.0, reserved="", bdf=False,
          record_count_field=None, duration_field=None, annotations=None):
    """Writes a file. With `onsets` (one per record) the first annotation signal gets each record's
    time-keeping TAL; `annotations` maps a record index to extra TAL bytes after it.
    `record_count_field` overrides the record-count text (e.g. "-1")."""
    if records is None:
        records = len(onsets) if onsets is not None else 1
    ns = len(signals)
    width = 3 if bdf else 2
    h = (b"\xffBIOSEMI" if bdf else _field("0", 8))
    h += _field("X X X X", 80) + _field("Startdate X X X X", 80)
    h += _field("01.01.20", 8) + _field("10.00.00", 8)
    h += _field(str(256 * (ns + 1)), 8) + _field(reserved, 44)
    h += _field(record_count_field if record_count_field is not None else str(records), 8)
    h += _field(duration_field if duration_field is not None else _number(duration), 8)
    h += _field(str(ns), 4)
    for get, w in ((lambda s: s.label, 16), (lambda s: "", 80), (lambda s: s.dimension, 8),
                   (lambda s: _number(s.physical[0]), 8), (lambda s: _number(s.physical[1]), 8),
                   (lambda s: str(s.digital[0]), 8), (lambda s: str(s.digital[1]), 8),
                   (lambda s: s.prefiltering, 80), (lambda s: str(s.samples), 8), (lambda s: "", 32)):
        for s in signals:
            h += _field(get(s), w)
    data = bytearray()
    first_annotation = next((i for i, s in enumerate(signals) if "Annotations" in s.label), None)
    for k in range(records):
        for i, s in enumerate(signals):
            size = s.samples * width
            if i == first_annotation and onsets is not None:
                tal = _onset_text(onsets[k]).encode() + b"\x14\x14\x00"
                if annotations and k in annotations:
                    tal += annotations[k]
                block = tal[:size].ljust(size, b"\x00")
            elif hasattr(s.values, "tobytes"):
                block = _packed(s.values[k * s.samples:(k + 1) * s.samples], bdf)
            else:
                block = bytearray()
                for j in range(s.samples):
                    v = s.values(k, j) if s.values else 0
                    if bdf:
                        block += struct.pack("<i", v)[:3]
                    else:
                        block += struct.pack("<h", v)
            data += block
    with open(path, "wb") as f:
        f.write(h + bytes(data))
    return path


def _packed(values, bdf):
    """Little-endian 16-bit (EDF) or 24-bit (BDF) samples of an integer numpy array."""
    import numpy as np

    if not bdf:
        return np.asarray(values, dtype="<i2").tobytes()
    return np.asarray(values, dtype="<i4").view(np.uint8).reshape(-1, 4)[:, :3].tobytes()


def _number(x):
    text = repr(float(x))
    if text.endswith(".0"):
        text = text[:-2]
    return text[:8]


def _onset_text(x):
    if isinstance(x, str):
        return x
    text = _number(x) if abs(x) < 1e7 else repr(x)
    return text if text.startswith("-") else "+" + text


def large_offset_bdf(path, seconds=300, rate=256, seed=11):
    """A BDF whose channels sit on large offsets, as DC-coupled amplifiers record them: "Rhythm" a
    10.3 Hz rhythm with little else and "Noise" white noise, both on -259,556 µV; "Flat" the
    constant -259,556.3 µV; "Drift" a slow wave and a 9 Hz rhythm on +100,000 µV. 24-bit samples
    of about 0.031 µV over ±262,144 µV."""
    import numpy as np

    rng = np.random.default_rng(seed)
    n = rate * seconds
    t = np.arange(n) / rate
    gain = 524287 / 16777215

    def digital(physical):
        return np.clip(np.round((physical + 262144) / gain - 8388608), -8388608, 8388607).astype(np.int64)

    channels = [
        ("Rhythm", -259556 + 20 * np.sin(2 * np.pi * 10.3 * t) + 0.1 * rng.normal(0, 1, n)),
        ("Noise", -259556 + 10 * rng.normal(0, 1, n)),
        ("Flat", np.full(n, -259556.3)),
        ("Drift", 100000 + 30 * np.sin(2 * np.pi * 0.05 * t) + 15 * np.sin(2 * np.pi * 9 * t) +
         2 * rng.normal(0, 1, n)),
    ]
    signals = [Signal(label, rate, physical=(-262144, 262143), digital=(-8388608, 8388607),
                      values=digital(x)) for label, x in channels]
    return write(path, signals, records=seconds, bdf=True)
