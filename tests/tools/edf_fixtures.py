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
        self.values = values  # function (record, sample) -> digital value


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
