"""The compact layout's time texts against a transcription of their rules in Python: the clock,
tenths, duration and spoken texts of every 0.05 s from 0 to 200,000 s compared as one SHA-256
per function, with not-a-number, both infinities, negatives and huge values compared one by one;
and the reading of typed times (spaces and tabs around the text and every field, never line
breaks; C-locale decimals with a plus sign and an exponent; no minus sign, hexadecimal, infinity or
not-a-number; nothing from 9e17 s on, beyond the tenths the texts count)."""
import hashlib
import json
import math
import re
import subprocess

import oracle

PROBE = oracle.program("nevoscan-probe")
COUNT = 4_000_000
STEP = 0.05
LARGEST = 9.0e18

failures = oracle.Failures()


def rounded(seconds, per):
    """Whole units to the nearest 1/per s, halves away from zero; negative or not finite as 0;
    held at 9e18 before rounding."""
    if not math.isfinite(seconds) or seconds < 0:
        return 0
    scaled = seconds * per
    if not scaled < LARGEST:
        return int(LARGEST)
    whole = math.floor(scaled)
    return whole + 1 if scaled - whole >= 0.5 else whole


def clock_of(s):
    if s < 3600:
        return f"{s // 60:02d}:{s % 60:02d}"
    return f"{s // 3600}:{(s % 3600) // 60:02d}:{s % 60:02d}"


def clock(x):
    return clock_of(rounded(x, 1))


def tenths(x):
    t = rounded(x, 10)
    return f"{clock_of(t // 10)}.{t % 10}"


def duration(x):
    n = rounded(x, 1)
    if n <= 59:
        return f"{n} s"
    m, r = divmod(n, 60)
    return f"{m} min" if r == 0 else f"{m} min {r} s"


def plural(n, word):
    return f"{n} {word}" + ("" if n == 1 else "s")


def spoken(x):
    t = rounded(x, 10)
    s = t // 10
    h, m, r, d = t // 36000, (s % 3600) // 60, s % 60, t % 10
    parts = []
    if h >= 1:
        parts.append(plural(h, "hour"))
    if h >= 1 or m >= 1:
        parts.append(plural(m, "minute"))
    parts.append(f"{r}.{d} seconds" if d != 0 else plural(r, "second"))
    return " ".join(parts)


DECIMAL = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def parse(text):
    text = text.strip(" \t")
    values = []
    for field in text.split(":"):
        if field == "":
            continue
        field = field.strip(" \t")
        if not DECIMAL.fullmatch(field) or field.startswith("-"):
            return None
        value = float(field)
        if not math.isfinite(value) or value < 0:
            return None
        values.append(value)
    if not 1 <= len(values) <= 3:
        return None
    total = 0.0
    for v in values:
        total = total * 60 + v
    # Only times whose tenths the clock texts count (below 9e18 tenths).
    return total if math.isfinite(total) and total * 10 < LARGEST else None


FUNCTIONS = {"clock": clock, "tenths": tenths, "duration": duration, "spoken": spoken}
SPECIAL = ["nan", "inf", "-inf", "-3", "-0.04", "-1e-300", "0.05", "59.5", "3599.5", "3599.96", "61.25",
           "1e300", "9.3e18", "8.9e18", "9e17", "90061"]
TYPED = [" 2 :30", "2\t:\t30", "1:30\n", "\n1:30", "1::30", ":30", "1:-5", "0x10", "inf", "nan", "infinity",
         "2:30:", " 2:30 ", "90", "1:30", "1:02:03", "1.5:0", "0:75", "", "1:2:3:4", "abc", "1:x", "+5",
         "-0", "1e2", ".5", "5.", "1e400", "1,5", "1: :30", "++5", "+-5", "0:01:05.5", "1e", "e5",
         "-00:01", "\t12:34\n", "\t12:34 ", "\r\n1:30\r\n", "12\n:34", "99999999999999999999:00", "9e17",
         "8.9e17"]

expected = {name: hashlib.sha256() for name in FUNCTIONS}
for k in range(COUNT + 1):
    x = k * STEP
    for name, f in FUNCTIONS.items():
        expected[name].update((f(x) + "\n").encode())

out = subprocess.run([PROBE, "compact-time-texts", str(COUNT), str(STEP)], capture_output=True,
                     input=json.dumps({"special": SPECIAL, "parse": TYPED}).encode(), check=True)
reply = json.loads(out.stdout)
for name in FUNCTIONS:
    failures.equal(f"{name} over 0 to 200000 s", reply["digests"][name], expected[name].hexdigest())
for text in SPECIAL:
    x = float(text)
    for name, f in FUNCTIONS.items():
        failures.equal(f"{name}({text})", reply["special"][text][name], f(x))
for text, ours in zip(TYPED, reply["parse"]):
    failures.equal(f"parse({text!r})", ours, parse(text))
# The cases the rulings fix.
for text, want in [(" 2 :30", 150), ("2\t:\t30", 150), ("1:30\n", None), ("1::30", 90), (":30", 30),
                   ("1:-5", None), ("0x10", None), ("inf", None), ("-00:01", None), ("\t12:34\n", None),
                   ("\t12:34 ", 754), ("99999999999999999999:00", None)]:
    failures.equal(f"ruling {text!r}", parse(text), want)

failures.finish()
