#!/usr/bin/python3
"""Seeds for fuzz_import.

    make_import_seeds.py OUT [EXTERNAL_DIR]

writes small EDF+/BDF+ files whose annotation signals carry the forms the import must keep
apart (time-keeping TALs with and without texts, identifying texts, pieces that are no TAL,
tight records, gaps), and, given the folder of external recordings, a short form of each of
them: its first records with the header's record count cut to match, under the fuzzer's
length limit. The external files themselves are only read.
"""
import os
import struct
import sys

LIMIT = 60000


def field(text, width):
    data = text.encode("latin-1") if isinstance(text, str) else text
    return data[:width].ljust(width, b" ")


def edf(path, reserved, records, duration, signals, bdf=False):
    """signals: list of (label, samples, block(k) -> bytes or None for a ramp)."""
    ns = len(signals)
    head = (b"\xffBIOSEMI" if bdf else field("0", 8)) + field("Jane Doe 12.03.1980", 80)
    head += field("Startdate 01-JAN-2020 Ward 5", 80) + field("01.01.20", 8) + field("10.00.00", 8)
    head += field(str(256 * (ns + 1)), 8) + field(reserved, 44) + field(str(records), 8)
    head += field(repr(duration).rstrip("0").rstrip(".") if "." in repr(duration) else str(duration), 8)
    head += field(str(ns), 4)
    width = 3 if bdf else 2
    annotation = lambda label: "Annotations" in label
    cols = [
        [field(s[0], 16) for s in signals],
        [field("" if annotation(s[0]) else "AgAgCl patient", 80) for s in signals],
        [field("" if annotation(s[0]) else "uV", 8) for s in signals],
        [field("-1" if annotation(s[0]) else "-3200", 8) for s in signals],
        [field("1" if annotation(s[0]) else "3200", 8) for s in signals],
        [field("-8388608" if bdf else "-32768", 8) for s in signals],
        [field("8388607" if bdf else "32767", 8) for s in signals],
        [field("" if annotation(s[0]) else "HP:0.1Hz", 80) for s in signals],
        [field(str(s[1]), 8) for s in signals],
        [field("", 32) for s in signals],
    ]
    for col in cols:
        head += b"".join(col)
    data = b""
    for k in range(records):
        for label, samples, block in signals:
            size = samples * width
            if block is None:
                raw = b"".join(((k * samples + j) * 37 % 65536 - 32768).to_bytes(4, "little", signed=True)[:width]
                               for j in range(samples))
            else:
                raw = block(k)
            data += raw[:size].ljust(size, b"\0")
    with open(path, "wb") as f:
        f.write(head + data)


def tal(onset, *texts):
    return onset.encode() + b"\x14" + b"".join(t.encode("utf-8") + b"\x14" for t in texts) + b"\0"


def synthetic(out):
    eeg = ("EEG Fp1", 4, None)
    cases = {
        "plus_c_texts": ("EDF+C", 3, 1, lambda k: tal("+%d" % k, "") + (tal("+%d.5" % k, "Eyes closed") if k == 1 else b"")),
        "first_tal_text": ("EDF+D", 3, 1, lambda k: tal("+%d" % (2 * k), "John Smith")),
        "first_tal_dot": ("EDF+D", 2, 1, lambda k: tal("+%d" % k, ".")),
        "tight": ("EDF+C", 2, 1, lambda k: b"+%d\x14Patient" % k),
        "not_a_tal": ("EDF+C", 2, 1, lambda k: tal("+%d" % k, "") + b"Patient John\0" + b"x\x14Ward 5\x14\0"),
        "duration": ("EDF+D", 3, 0.5, lambda k: tal("+%g" % (k * 0.5 + (k > 1) * 10), "") + b"+1\x152.5\x14DOB 1980\x14\0"),
        "negative": ("EDF+D", 2, 1, lambda k: tal("-%d" % (10 - k), "")),
    }
    for name, (reserved, records, duration, block) in cases.items():
        edf(os.path.join(out, name + ".edf"), reserved, records, duration, [eeg, ("EDF Annotations", 24, block)])
    edf(os.path.join(out, "bdf_plus.bdf"), "BDF+D", 2, 1,
        [("Status", 4, None), eeg, ("BDF Annotations", 16, lambda k: tal("+%d" % (3 * k), "", "Patient 42"))], bdf=True)
    edf(os.path.join(out, "two_annotation_signals.edf"), "EDF+C", 2, 1,
        [eeg, ("EDF Annotations", 12, lambda k: tal("+%d" % k, "")), ("EDF Annotations", 12, lambda k: tal("+0.1", "bed 7"))])


def shortened(path, out):
    data = open(path, "rb").read()
    ns = int(data[252:256])
    header = int(data[184:192])
    width = 3 if data[0] == 0xFF else 2
    samples = [int(data[256 + 216 * ns + 8 * i:256 + 216 * ns + 8 * (i + 1)]) for i in range(ns)]
    record = sum(samples) * width
    records = max(1, min(int(data[236:244]), (LIMIT - header) // record))
    if header + records * record > LIMIT:
        return
    short = data[:236] + field(str(records), 8) + data[244:header + records * record]
    with open(os.path.join(out, "external_" + os.path.basename(path)), "wb") as f:
        f.write(short)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    synthetic(out)
    if len(sys.argv) > 2:
        for name in sorted(os.listdir(sys.argv[2])):
            if name.lower().endswith((".edf", ".bdf")):
                shortened(os.path.join(sys.argv[2], name), out)


if __name__ == "__main__":
    main()
