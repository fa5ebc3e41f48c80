// The MNE-Python loader every Research Handoff carries as scripts/load_mne.py. It is one fixed
// text: nothing of a recording, a label or a path is ever put into it; it reads everything it
// needs from the folder's own files.

#include "export/handoff/HandoffScripts.h"

namespace nevo::handoff {

// Holds the Python program that turns a finished handoff folder into an MNE RawArray. load_bundle
// calls validate_bundle, which checks the digests, then the manifest against the signal contract,
// then the channel table, the samples and the events, each step resting on values the earlier ones
// have proved; only then is MNE imported and the object built. The functions share nothing but
// constants: the root and the checked geometry are passed on as arguments. generateResearchHandoff
// writes the folder this text reads, so paths, schema fields and column names have to change on
// both sides together.
const std::string_view kMneLoaderScript = R"nevoscript(#!/usr/bin/env python3
"""EEG Nevoscan v2: strict checksum, identity, units and sample-grid validation.
Static downstream loader. Import load_bundle(root) to obtain a real MNE RawArray.

validate_bundle(root) needs NumPy only; MNE is imported inside load_bundle(root). Every check
stops at the first disagreement with a ValueError naming the file or channel and the reason:
nothing is repaired, padded, resampled or reordered. Run as a program, the script loads the
Research Handoff folder above its own folder and prints the MNE object.
"""
import csv
import hashlib
import json
import math
import os
import sys

import numpy as np

MICROVOLTS_PER_UNIT = {
    "v": 1e6, "volt": 1e6, "volts": 1e6,
    "mv": 1e3, "millivolt": 1e3, "millivolts": 1e3,
    "uv": 1.0, "microvolt": 1.0, "microvolts": 1.0, "uvolt": 1.0, "uvolts": 1.0, "microv": 1.0,
    "nv": 1e-3, "nanovolt": 1e-3, "nanovolts": 1e-3,
}
REQUIRED_CHECKSUM_PATHS = (
    "metadata/manifest.json",
    "metadata/signal-contract.json",
    "metadata/channels.tsv",
    "metadata/events.tsv",
    "signals/selected-window-long.csv",
)
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")
SIGNAL_COLUMNS = ["channel_id", "channel", "sample_index", "recording_sample_index",
                  "time_seconds", "value", "unit"]
EVENT_COLUMNS = ("onset", "duration", "window_onset", "sample_latency", "original_onset",
                 "original_duration", "description")
CHECKSUMS = "metadata/checksums.json"
MANIFEST = "metadata/manifest.json"
CONTRACT = "metadata/signal-contract.json"
CHANNELS = "metadata/channels.tsv"
EVENTS = "metadata/events.tsv"
SIGNALS = "signals/selected-window-long.csv"
PREPROCESSING_REPORT = "analysis/preprocessing-report.json"
BLOCK_BYTES = 1024 * 1024


def fail(path, reason):
    raise ValueError(str(path) + ": " + reason)


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _finite(value):
    return _is_number(value) and math.isfinite(value)


def _float_cell(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def _text_cell(text):
    """A text cell as it was before writing: text that would open with a formula character (after
    any apostrophes of its own) was written with one apostrophe more, so a spreadsheet shows it as
    text. Numbers are never changed."""
    if isinstance(text, str) and text.startswith("'") and text.lstrip("'")[:1] in FORMULA_STARTS \
            and text.lstrip("'"):
        return text[1:]
    return text


def _int_cell(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return None


def safe_path(root, relative):
    if not isinstance(relative, str) or not relative or "\\" in relative or "\0" in relative:
        fail(relative, "invalid relative path")
    segments = relative.split("/")
    if relative.startswith("/") or os.path.isabs(relative) or any(s in (".", "..") for s in segments):
        fail(relative, "path must remain inside bundle")
    base = os.path.realpath(root)
    full = os.path.realpath(os.path.join(base, *[s for s in segments if s]))
    if not full.startswith(base + os.sep) or not os.path.isfile(full):
        fail(relative, "missing file or escaping path")
    return full


def digest(path):
    sha = hashlib.sha256()
    with open(path, "rb") as handle:
        while True:
            block = handle.read(BLOCK_BYTES)
            if not block:
                break
            sha.update(block)
    return sha.hexdigest()


def read_json(path):
    def unique_keys(pairs):
        result = {}
        for key, value in pairs:
            if key in result:
                fail(path, "duplicate JSON key " + key)
            result[key] = value
        return result

    def no_constants(name):
        fail(path, "non-finite JSON number " + name)

    with open(path, "r", encoding="utf-8") as handle:
        return json.load(handle, object_pairs_hook=unique_keys, parse_constant=no_constants)


def _read_table(path, relative):
    try:
        with open(path, "r", encoding="utf-8", newline="") as handle:
            reader = csv.DictReader(handle, delimiter="\t", quotechar='"', strict=True)
            rows = list(reader)
            return list(reader.fieldnames or []), rows
    except csv.Error:
        fail(relative, "malformed tab-separated table")


def verify_index(root, index_relative):
    index = read_json(safe_path(root, index_relative))
    if not isinstance(index, dict) or index.get("algorithm") != "SHA-256":
        fail(index_relative, "unsupported checksum algorithm")
    entries = index.get("files")
    if not isinstance(entries, list) or not entries:
        fail(index_relative, "empty checksum index")
    verified = {}
    for entry in entries:
        if not isinstance(entry, dict):
            fail(index_relative, "malformed checksum entry")
        relative = entry.get("path")
        full = safe_path(root, relative)
        if relative in verified:
            fail(relative, "duplicate checksum entry")
        size = entry.get("byteCount")
        sha = entry.get("sha256")
        if not _is_int(size) or not isinstance(sha, str) or os.path.getsize(full) != size \
                or digest(full) != sha:
            fail(relative, "checksum or byte count mismatch")
        verified[relative] = {"sha256": sha, "byteCount": size}
    return verified


def voltage_scale(unit):
    word = unit.strip().lower().replace("\u00b5", "u").replace("\u03bc", "u") if isinstance(unit, str) else None
    if word not in MICROVOLTS_PER_UNIT:
        fail("unit " + repr(unit), "unknown voltage unit; quantitative loading refused")
    return MICROVOLTS_PER_UNIT[word] * 1e-6


def _check_inventory(manifest, contract, verified):
    if manifest.get("schemaVersion") != "2.0" or contract.get("schemaVersion") != "2.0":
        fail(MANIFEST, "unsupported schema; legacy bundles require explicit review/re-export")
    files = manifest.get("files")
    if not isinstance(files, list):
        fail(MANIFEST, "manifest inventory/checksum disagreement")
    listed = set()
    for entry in files:
        relative = entry.get("path") if isinstance(entry, dict) else None
        if not isinstance(relative, str) or relative in listed or relative not in verified \
                or verified[relative]["sha256"] != entry.get("sha256") \
                or verified[relative]["byteCount"] != entry.get("byteCount"):
            fail(MANIFEST, "manifest inventory/checksum disagreement")
        listed.add(relative)
    if listed | {MANIFEST} != set(verified):
        fail(MANIFEST, "checksum inventory differs from manifest")
    return listed


def _check_channels(manifest, contract):
    channels = contract.get("channels")
    if not isinstance(channels, list) or not channels or not all(isinstance(c, dict) for c in channels):
        fail(CONTRACT, "channel identity/order mismatch")
    ids = [c.get("id") for c in channels]
    if any(not isinstance(i, str) or not i for i in ids) or len(set(ids)) != len(ids) \
            or ids != manifest.get("channelOrder") \
            or any(not isinstance(c.get("label"), str) for c in channels):
        fail(CONTRACT, "channel identity/order mismatch")
    first = channels[0]
    count = first.get("sampleCount")
    rate = first.get("sampleRateHz")
    start = first.get("firstSampleTimeSeconds")
    origin = first.get("firstSampleIndex")
    if not _is_int(count) or count <= 0 or not _finite(rate) or rate <= 0 or not _finite(start):
        fail(CONTRACT, "invalid sample geometry")
    if not _is_int(origin) or origin < 0 \
            or abs(origin / rate - start) > 8 * max(math.ulp(start), math.ulp(origin / rate)):
        fail(CONTRACT, "sample origin disagrees with native integer index")
    counts = manifest.get("sampleCountPerChannel")
    rates = manifest.get("channelSampleRatesHz")
    units = manifest.get("signalUnitsByChannel")
    factors = []
    for position, channel in enumerate(channels):
        cid = channel["id"]
        if channel.get("bundleOrder") != position or not _is_int(channel.get("bundleOrder")) \
                or channel.get("sampleCount") != count or channel.get("sampleRateHz") != rate \
                or channel.get("firstSampleTimeSeconds") != start \
                or channel.get("firstSampleIndex") != origin:
            fail(cid, "inconsistent sample geometry or order")
        unit = channel.get("unit")
        factor = voltage_scale(unit)
        scale = channel.get("scaleToVolts")
        end = channel.get("exclusiveEndSeconds")
        if not _finite(scale) or abs(scale - factor) > 1e-12 * abs(factor) \
                or not _finite(end) or abs(end - (start + count / rate)) > 1e-9:
            fail(cid, "unit conversion or sample end mismatch")
        if not isinstance(counts, dict) or not isinstance(rates, dict) or not isinstance(units, dict) \
                or counts.get(cid) != count or not _is_int(counts.get(cid)) \
                or rates.get(cid) != rate or units.get(cid) != unit:
            fail(cid, "manifest geometry/unit disagreement")
        factors.append(factor)
    if manifest.get("sampleRateHz") != rate:
        fail(MANIFEST, "sample rate disagreement")
    return channels, count, rate, start, origin, factors


def _check_channel_sidecar(root, channels, rate):
    _, rows = _read_table(safe_path(root, CHANNELS), CHANNELS)
    if len(rows) != len(channels):
        fail(CHANNELS, "channel count mismatch")
    for position, (channel, row) in enumerate(zip(channels, rows)):
        if _text_cell(row.get("channel_id")) != channel["id"] or _text_cell(row.get("name")) != channel["label"] \
                or _text_cell(row.get("units")) != channel["unit"] or row.get("bundle_order") != str(position) \
                or _float_cell(row.get("sampling_frequency")) != rate:
            fail(CHANNELS, "channel metadata mismatch for " + channel["id"])
    return rows


def _read_signals(root, channels, count, rate, start, origin, factors):
    expected = len(channels) * count
    data = np.empty((len(channels), count), dtype=np.float64)
    tolerance = max(1e-9, 1e-7 / rate)
    rows = 0
    try:
        with open(safe_path(root, SIGNALS), "r", encoding="utf-8", newline="") as handle:
            reader = csv.reader(handle, strict=True)
            if next(reader, None) != SIGNAL_COLUMNS:
                fail(SIGNALS, "unexpected CSV columns")
            for row in reader:
                rows += 1
                if rows > expected:
                    fail(SIGNALS, "extra row " + str(rows))
                position, offset = divmod(rows - 1, count)
                channel = channels[position]
                where = SIGNALS + " channel " + channel["id"] + " row " + str(rows)
                if len(row) != len(SIGNAL_COLUMNS) or _text_cell(row[0]) != channel["id"] \
                        or _text_cell(row[1]) != channel["label"]:
                    fail(where, "channel identity/order or malformed row")
                if _int_cell(row[2]) != offset or _int_cell(row[3]) != origin + offset:
                    fail(where, "sample index mismatch")
                seconds = _float_cell(row[4])
                if seconds is None or not math.isfinite(seconds) \
                        or abs(seconds - (start + offset / rate)) > tolerance:
                    fail(where, "time grid mismatch; duplicated/shifted/out-of-order times are refused")
                value = _float_cell(row[5])
                if _text_cell(row[6]) != channel["unit"] or value is None or not math.isfinite(value):
                    fail(where, "unit conflict or non-finite sample")
                volts = value * factors[position]
                if not math.isfinite(volts) or not math.isfinite(volts * 1e6):
                    fail(where, "non-finite common-unit value after voltage conversion")
                data[position, offset] = volts
    except csv.Error:
        fail(SIGNALS, "channel identity/order or malformed row")
    if rows != expected:
        fail(SIGNALS, "sample count mismatch: expected " + str(expected) + ", found " + str(rows))
    return data


def _check_events(root, count, rate, start):
    fields, rows = _read_table(safe_path(root, EVENTS), EVENTS)
    if any(column not in fields for column in EVENT_COLUMNS):
        fail(EVENTS, "unexpected event columns")
    length = count / rate
    for row in rows:
        window_onset = _float_cell(row.get("window_onset"))
        duration = _float_cell(row.get("duration"))
        if window_onset is None or duration is None or not math.isfinite(window_onset) \
                or not math.isfinite(duration) or not 0 <= window_onset < length or duration < 0 \
                or window_onset + duration > length + 1e-9:
            fail(EVENTS, "event outside half-open actual sample range")
        others = [_float_cell(row.get(k)) for k in ("onset", "sample_latency", "original_onset", "original_duration")]
        if any(v is None or not math.isfinite(v) for v in others) or others[3] < 0 \
                or not isinstance(row.get("description"), str):
            fail(EVENTS, "non-finite original/event coordinates or invalid duration")
        if abs(others[0] - (start + window_onset)) > 1e-8 or abs(others[1] - (1 + window_onset * rate)) > 1e-7:
            fail(EVENTS, "event coordinate disagreement")
    return rows


def validate_bundle(bundle_root):
    root = os.path.realpath(bundle_root)
    verified = verify_index(root, CHECKSUMS)
    missing = [p for p in REQUIRED_CHECKSUM_PATHS if p not in verified]
    if missing:
        fail(CHECKSUMS, "missing required checksum entries: " + ", ".join(missing))
    manifest = read_json(safe_path(root, MANIFEST))
    contract = read_json(safe_path(root, CONTRACT))
    if not isinstance(manifest, dict) or not isinstance(contract, dict):
        fail(MANIFEST, "unsupported schema; legacy bundles require explicit review/re-export")
    _check_inventory(manifest, contract, verified)
    channels, count, rate, start, origin, factors = _check_channels(manifest, contract)
    _check_channel_sidecar(root, channels, rate)
    data = _read_signals(root, channels, count, rate, start, origin, factors)
    events = _check_events(root, count, rate, start)
    return manifest, contract, data, events


def bad_channels(bundle_root):
    root = os.path.realpath(bundle_root)
    _, rows = _read_table(safe_path(root, CHANNELS), CHANNELS)
    return [_text_cell(row.get("channel_id")) for row in rows if row.get("status") == "bad"]


def _labels(marks, keep):
    return [m.get("channelLabel") for m in marks if isinstance(m, dict) and keep(m)]


def load_preprocessing(bundle_root):
    root = os.path.realpath(bundle_root)
    if not os.path.lexists(os.path.join(root, "analysis", "preprocessing-report.json")):
        return None
    manifest, _, _, _ = validate_bundle(root)
    if PREPROCESSING_REPORT not in [f.get("path") for f in manifest["files"]]:
        fail(PREPROCESSING_REPORT, "file not covered by metadata/checksums.json")
    report = read_json(safe_path(root, PREPROCESSING_REPORT))
    run = report.get("run") if isinstance(report, dict) else None
    if not isinstance(run, dict):
        fail(PREPROCESSING_REPORT, "saved run missing")
    marks = run.get("badChannels") if isinstance(run.get("badChannels"), list) else []
    contract = run.get("inputContract") if isinstance(run.get("inputContract"), dict) else {}
    rebuilt = set(contract.get("interpolatedChannelIndexes") or [])
    drift = run.get("driftSettings") if isinstance(run.get("driftSettings"), dict) else {}
    result = {
        "name": run.get("name"),
        "bad_channels": _labels(marks, lambda m: m.get("confirmedByUser", True) is not False),
        "rebuilt_channels": _labels(marks, lambda m: m.get("channelIndex") in rebuilt),
        "filters": {
            "detrend": drift.get("method") or "None",
            "high_pass_hz": drift.get("highPassCutoffHz"),
            "notch_hz": drift.get("notchHz"),
            "notch_q": drift.get("notchQ"),
        },
        "ica": None,
    }
    removal = run.get("icaRemoval")
    if isinstance(removal, dict):
        decomposition = removal.get("decomposition") if isinstance(removal.get("decomposition"), dict) else {}
        removed = sorted(i for i in (removal.get("removed") or []) if _is_int(i))
        result["ica"] = {
            "method": decomposition.get("method"),
            "channels": decomposition.get("channelLabels"),
            "channel_indexes": decomposition.get("channelIndexes"),
            "unmixing": np.array(decomposition.get("unmixing") or [], dtype=np.float64),
            "mixing": np.array(decomposition.get("mixing") or [], dtype=np.float64),
            "labels": [s.get("label") for s in (decomposition.get("scores") or []) if isinstance(s, dict)],
            "variance_share": decomposition.get("varianceShare"),
            "removed": ["IC%02d" % i for i in removed],
            "removed_indexes": removed,
            "rank": decomposition.get("rank"),
            "fit_samples": decomposition.get("fitSamples"),
            "decimation": decomposition.get("decimation"),
            "passes": decomposition.get("passes"),
            "converged": decomposition.get("converged"),
            "seed": decomposition.get("seed"),
        }
    return result


def load_bundle(bundle_root):
    root = os.path.realpath(bundle_root)
    _, contract, data, events = validate_bundle(root)
    import mne

    channels = contract["channels"]
    info = mne.create_info([c["id"] for c in channels], float(channels[0]["sampleRateHz"]), ch_types="eeg")
    preprocessing = load_preprocessing(root)
    summary = None
    if preprocessing is not None:
        summary = {
            "name": preprocessing["name"],
            "bad_channels": preprocessing["bad_channels"],
            "rebuilt_channels": preprocessing["rebuilt_channels"],
            "filters": preprocessing["filters"],
            "ica_removed": preprocessing["ica"]["removed"] if preprocessing["ica"] else [],
        }
    info["description"] = json.dumps(
        {"signal_contract": contract, "events": events, "preprocessing": summary}, ensure_ascii=False)
    raw = mne.io.RawArray(data, info, verbose=False)
    raw.info["bads"] = [c for c in bad_channels(root) if c in raw.ch_names]
    raw.set_meas_date(None)
    ordered = sorted(events, key=lambda row: float(row["window_onset"]))
    onsets = np.array([float(row["window_onset"]) for row in ordered], dtype=np.float64)
    durations = np.array([float(row["duration"]) for row in ordered], dtype=np.float64)
    descriptions = [_text_cell(row["description"]) for row in ordered]
    raw.set_annotations(mne.Annotations(onset=onsets, duration=durations, description=descriptions))
    if len(raw.annotations) != len(descriptions) or sorted(raw.annotations.description) != sorted(descriptions):
        fail(EVENTS, "MNE changed the validated event set")
    raw.annotations.onset = onsets.copy()
    raw.annotations.duration = durations.copy()
    raw.annotations.description = np.array(descriptions, dtype=str)
    return raw


if __name__ == "__main__":
    print(load_bundle(os.path.join(os.path.dirname(os.path.realpath(__file__)), os.pardir)))
)nevoscript";

}  // namespace nevo::handoff
