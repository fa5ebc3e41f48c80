"""The data and processing history a compact page shares, read by Python's json and checked line
by line: the JSON file is the provenance record (its keys sorted, pretty printed, "/" escaped, the
dates ISO-8601, absent optionals left out) and decodes to the same values; the text file has the
page's lines; each share lands in a folder of its own named by the file stem."""
import json
import os
import re
import tempfile

import oracle

PROBE = oracle.program("nevoscan-probe")
failures = oracle.Failures()

with tempfile.TemporaryDirectory() as root:
    reply = oracle.reply(PROBE, "compact-history", root)
    stem = reply["stem"]
    failures.equal("stem", stem, "QVR-7K2M-2-data-and-processing-history")
    for key in ("text", "json"):
        path = reply[key]
        failures.check(f"{key} under root", os.path.commonpath([root, path]) == root, path)
        failures.equal(f"{key} folder", os.path.basename(os.path.dirname(path)), stem)
    failures.check("two folders", os.path.dirname(reply["text"]) != os.path.dirname(reply["json"]), reply)

    with open(reply["json"], "rb") as f:
        raw = f.read()
    document = json.loads(raw.decode("utf-8"))
    expected = reply["expected"]
    for key, value in expected.items():
        failures.equal(f"json {key}", document.get(key), value)
    failures.check("json sorted keys", list(document) == sorted(document), list(document))
    failures.check("json absent optionals", "parameterPresetName" not in document and
                   "validationSummaryHash" not in document, sorted(document))
    failures.check("json slash escaped", b"QVR-7K2M\\/2" in raw, raw[:200])
    failures.check("json ISO dates", re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", document["createdAt"]) is not None,
                   document["createdAt"])
    # Pretty printed as Python prints it with sorted keys and two spaces, but for "\/".
    failures.equal("json layout", raw.decode("utf-8").replace("\\/", "/").rstrip("\n"),
                   json.dumps(document, indent=2, sort_keys=True, ensure_ascii=False, separators=(",", ": ")))

    with open(reply["text"], encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    failures.check("text has no final line feed", not text.endswith("\n"), repr(text[-20:]))
    failures.equal("text heading", lines[:3], ["Data & Processing History", "Spectrogram, today 09:30", ""])
    failures.check("text preprocessing", 'Preprocessing: Clean "A" | High-pass 0.5 Hz' in lines, lines)
    failures.check("text range", "Range: 00:13 to 00:43 | Fp1, Fp2, C3" in lines, lines)
    failures.check("text parameters", "Filter: Band-pass 1\u201330 Hz" in lines and "DSP: stft-2" in lines, lines)
    failures.equal("text bands", lines[lines.index("Bands") + 1:lines.index("Bands") + 3],
                   ["Delta: 1 to 4 Hz", "Alpha: 8 to 13 Hz"])
    failures.equal("text ending", lines[-2:], ["", "Research use only."])

failures.finish()
