// The fixed texts of a batch folder's scripts/: the checksum verifier, the Python requirements and
// the main block that turns the MNE loader into the batch loader. Like every loader text, they
// never hold anything of a recording: the scripts read the folder's own records.

#include <string>

#include "export/handoff/HandoffScripts.h"

#include "export/engine/ExportTextTables.h"

namespace nevo::handoff {

// Stores script texts and writes them into a batch folder. The requirements and the verifier go
// out unchanged, while the loader is put together on each call from the single-handoff loader and
// a batch main block. The scripts find the batch root from their own location and read its JSON
// records by file and key name, so a name changed where those records are written must be changed
// in these texts as well.
const std::string_view kPythonRequirementsText = "mne\nnumpy\n";

// The raw literal passes backslashes to Python untouched, and the text starts right after the
// parenthesis so that the interpreter line comes first. Failures are collected, so one run reports
// them all. Path segments are checked before resolving, which refuses a/../b even though it stays
// inside; the resolved target is checked again because a link could lead out. A path is noted as
// listed before its file is looked for, so a missing required file is reported as missing, not
// also as unlisted. Files absent from the index are not reported.
const std::string_view kVerifyChecksumsScript = R"nevoscript(#!/usr/bin/env python3
"""Checks every file listed in the folder's checksum index against its SHA-256.

The folder is the one above this script's folder: a batch (batch-checksums.json, which must list
batch-manifest.json) or a single Research Handoff (metadata/checksums.json, which must list
metadata/manifest.json). Paths must stay inside the folder; an empty index is a failure.
Exit status 0 when every listed file matches, 1 otherwise.
"""
import hashlib
import json
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
index_path = root / "batch-checksums.json"
required = "batch-manifest.json"
if not index_path.is_file():
    index_path = root / "metadata" / "checksums.json"
    required = "metadata/manifest.json"
index = json.loads(index_path.read_text(encoding="utf-8"))
entries = index.get("files") if isinstance(index, dict) else None
failures = []
if not isinstance(entries, list) or not entries:
    failures.append("empty checksum index")
    entries = []
listed = set()
for entry in entries:
    path = entry.get("path") if isinstance(entry, dict) else None
    segments = path.split("/") if isinstance(path, str) else []
    if not segments or path.startswith("/") or "\\" in path or "\0" in path \
            or any(s in ("", ".", "..") for s in segments):
        failures.append("unsafe path " + repr(path))
        continue
    target = (root / path).resolve()
    if root not in target.parents:
        failures.append("unsafe path " + repr(path))
        continue
    listed.add(path)
    if not target.is_file():
        failures.append("missing " + path)
        continue
    if hashlib.sha256(target.read_bytes()).hexdigest() != entry.get("sha256"):
        failures.append("checksum mismatch " + path)
if entries and required not in listed:
    failures.append("missing checksum entry " + required)
if failures:
    print("Checksum verification failed:")
    for failure in failures:
        print("- " + failure)
    sys.exit(1)
print("Checksum verification passed for " + str(len(entries)) + " files.")
)nevoscript";

namespace {

// The index is verified before the manifest is read, so the items come from a manifest whose
// checksum was covered. Just the generated items are loaded, each recording and window pair once,
// after the child manifest's digest equals the item's checksum. With three generated items and one
// blocked, three bundles load and generatedChildBundleCount must be 3. Taking the directory name
// twice turns bundle/metadata/manifest.json into bundle. Later lines rely on fail not returning:
// after a missing path, rstrip would be called on a value that is not text.
constexpr std::string_view kBatchMainBlock = R"nevoscript(if __name__ == "__main__":
    batch_root = os.path.realpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), os.pardir))
    verified = verify_index(batch_root, "batch-checksums.json")
    if "batch-manifest.json" not in verified:
        fail("batch-checksums.json", "missing batch manifest checksum")
    batch = read_json(safe_path(batch_root, "batch-manifest.json"))
    if not isinstance(batch, dict) or batch.get("schemaVersion") != "1.1":
        fail("batch-manifest.json", "unsupported batch schema")
    statuses = {"generated", "ready", "warning", "blocked", "skipped", "failed", "cancelled"}
    items = batch.get("items")
    if not isinstance(items, list):
        fail("batch-manifest.json", "unsupported batch schema")
    seen = set()
    loaded = []
    for item in items:
        status = item.get("status") if isinstance(item, dict) else None
        if not isinstance(status, str) or status not in statuses:
            fail("batch-manifest.json", "unknown child status")
        if status != "generated":
            continue
        identity = (str(item.get("recordingId")), str(item.get("windowId")))
        if identity in seen:
            fail("batch-manifest.json", "duplicate child identity")
        seen.add(identity)
        relative = item.get("bundleRelativePath")
        if not isinstance(relative, str) or not relative:
            fail("batch-manifest.json", "successful child missing path")
        child_manifest = safe_path(batch_root, relative.rstrip("/") + "/metadata/manifest.json")
        if digest(child_manifest) != item.get("checksum"):
            fail(relative, "child manifest checksum mismatch")
        loaded.append(load_bundle(os.path.dirname(os.path.dirname(child_manifest))))
    if len(loaded) != batch.get("generatedChildBundleCount"):
        fail("batch-manifest.json", "generated child count disagrees with actual verified children")
    print("Loaded verified Research Handoff RawArray objects: " + str(len(loaded)))
)nevoscript";

}  // namespace

// Everything before the loader's own main block is kept, because the batch block calls functions
// such as verify_index, safe_path and load_bundle that it does not define itself.
std::string batchMneLoaderScript() {
    // The leading line feed ties the match to the start of a line, so an indented or quoted
    // mention elsewhere in a line is not taken for the block.
    constexpr std::string_view guard = "\nif __name__ == \"__main__\":";
    // The last match is used, as the main block stands at the end of the script.
    const std::size_t at = kMneLoaderScript.rfind(guard);
    // The cut falls one past the match to keep its line feed: in x, line feed, guard, the match is
    // at 1 and two characters are kept. Without it the batch block would run on from the previous
    // line. If no guard is found, the whole text is kept and the block is added after it.
    std::string text(
        kMneLoaderScript.substr(0, at == std::string_view::npos ? kMneLoaderScript.size() : at + 1));
    text += kBatchMainBlock;
    return text;
}

}  // namespace nevo::handoff

namespace nevo::ResearchExportEngine {

// The script takes the folder above its own as the batch root, so the target must lie exactly one
// folder below that root.
void writeBatchMNELoader(const std::filesystem::path& target) {
    writeTextFile(target, handoff::batchMneLoaderScript());
}
// The same location rule holds here. The text suits batches and single handoffs alike, since it
// looks for the batch index first and falls back to the single one.
void writeBatchVerifier(const std::filesystem::path& target) {
    writeTextFile(target, handoff::kVerifyChecksumsScript);
}
void writeBatchRequirements(const std::filesystem::path& target) {
    writeTextFile(target, handoff::kPythonRequirementsText);
}

}  // namespace nevo::ResearchExportEngine
