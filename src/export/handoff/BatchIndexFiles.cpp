/*
 * Writes the batch's text indexes and settles how preflight findings, items and folder names
 * relate to windows. For an item, the findings are first filtered by window, then weighed into one
 * status, and their messages are added to the copy that batchItem makes. The TSV writers build
 * rows of cells and share one function for the header and line joining. Folder naming depends on a
 * set of taken names owned by the caller, which must be the same set for all children of a batch.
 */
#include "export/handoff/BatchIndexFiles.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/EnumTable.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/BatchFolder.h"
#include "export/handoff/HandoffIntegrity.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

// Header names are written unquoted; every data cell goes through the TSV cell rule.
std::string tsvText(const std::vector<std::string>& header,
                    const std::vector<std::vector<std::string>>& rows) {
    std::string header_line;
    // Tabs go between names, so the first name has none before it: two names a and b give a, tab,
    // b.
    for (std::size_t i = 0; i < header.size(); ++i) header_line += (i ? "\t" : "") + header[i];
    std::vector<std::string> lines{std::move(header_line)};
    for (const auto& row : rows) lines.push_back(tsvLine(row));
    return joinedLines(lines, false);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string uuidCell(const std::optional<Uuid>& id) {
    return id ? id->text() : std::string();
}

std::string lowerAscii(std::string text) {
    // Folding by character range does not depend on the locale; bytes outside A to Z, including
    // those of multi-byte characters, stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void writeBatchRecordingsTSV(const std::vector<Recording>& recordings, const fs::path& destination) {
    // Pointers are sorted so that recordings with their channel lists are not copied; they point
    // into the caller's vector.
    std::vector<const Recording*> sorted;
    for (const auto& r : recordings) sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Recording* a, const Recording* b) {
        return a->anonymizedRecordingId < b->anonymizedRecordingId;
    });
    // The cells of a row must follow the order of the header names below. Nothing checks this, so
    // a new column has to be added at the same place in both lists.
    std::vector<std::vector<std::string>> rows;
    for (const Recording* r : sorted)
        rows.push_back({r->id.text(), r->anonymizedRecordingId, recordingAnalysisLabel(*r),
                        g9(r->durationSeconds), std::to_string(r->channelCount),
                        std::to_string(r->annotationCount), std::string(enums::toRaw(r->format))});
    writeTextFile(destination, tsvText({"recording_id", "anonymized_id", "display_label", "duration_seconds",
                                        "channel_count", "annotation_count", "format"},
                                       rows));
}

void writeBatchWindowsTSV(const std::vector<BatchResearchHandoffItem>& items, const fs::path& destination) {
    // Each row has sixteen cells matching the sixteen header names by position. An absent optional
    // value becomes an empty cell rather than being left out, since a missing cell would shift the
    // later columns. Channels are joined with a semicolon and warnings with a bar, each list
    // staying within one cell.
    std::vector<std::vector<std::string>> rows;
    for (const auto& item : items)
        rows.push_back({item.recordingId.text(), item.recordingAnonymizedId, item.windowId, item.windowLabel,
                        g9(item.windowStartSeconds), g9(item.windowDurationSeconds),
                        std::string(enums::toRaw(item.sourceMode)), uuidCell(item.preprocessingRunId),
                        item.preprocessingRunName.value_or(""), std::string(enums::toRaw(item.channelMode)),
                        joined(item.selectedChannels, "; "), uuidCell(item.savedWindowId),
                        item.exclusionDisposition.value_or(""), std::string(enums::toRaw(item.status)),
                        item.bundleRelativePath.value_or(""), joined(item.warnings, " | ")});
    writeTextFile(destination,
                  tsvText({"recording_id", "anonymized_id", "window_id", "window_label", "start_seconds",
                           "duration_seconds", "source", "preprocessing_run_id", "preprocessing_run_name",
                           "channel_mode", "selected_channels", "saved_window_id", "exclusion_disposition",
                           "status", "bundle_relative_path", "warnings"},
                          rows));
}

void writeWarningsFile(std::string_view title, const std::vector<std::string>& warnings,
                       const fs::path& destination) {
    std::vector<std::string> distinct = warnings;
    // Unique removes neighbouring duplicates, so equal warnings must be brought together first.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::string> lines{std::string(title), "", std::string(kResearchHandoffDisclaimer), ""};
    for (const auto& w : distinct) lines.push_back("- " + w);
    writeTextFile(destination, joinedLines(lines, false));
}

std::string batchItemKey(const std::optional<Uuid>& recordingId, const std::optional<std::string>& windowId) {
    // An absent recording and window give batch|batch, the key of something that concerns the
    // batch as a whole.
    return (recordingId ? recordingId->text() : std::string("batch")) + "|" + windowId.value_or("batch");
}

bool preflightIssueMatchesWindow(const BatchHandoffPreflightIssue& issue,
                                 const BatchHandoffWindowDefinition& window) {
    // Without a recording, the result depends on the window id: absent means batch-wide and
    // matches, present means no match, because a window id alone does not say which recording it
    // belongs to.
    if (!issue.recordingId) return !issue.windowId;
    if (*issue.recordingId != window.recordingId) return false;
    return !issue.windowId || *issue.windowId == window.windowId;
}

BatchResearchHandoffItem batchItemForWindow(const BatchHandoffWindowDefinition& window,
                                            const BatchHandoffPreflightResult& preflight, bool generated) {
    // These pointers refer into the preflight result, which stays alive for the whole call.
    std::vector<const BatchHandoffPreflightIssue*> issues;
    for (const auto& issue : preflight.issues)
        if (preflightIssueMatchesWindow(issue, window)) issues.push_back(&issue);
    const bool blocking = std::any_of(issues.begin(), issues.end(), [](const BatchHandoffPreflightIssue* i) {
        return i->severity == BatchHandoffIssueSeverity::blocked;
    });
    // The first matching case wins. A window that was generated despite a blocking finding is
    // reported as generated, and a skipped one stays skipped even when generated is true. A window
    // with no findings but a warning of its own becomes warning, not ready.
    BatchHandoffItemStatus status = BatchHandoffItemStatus::ready;
    if (window.status == BatchHandoffItemStatus::skipped)
        status = BatchHandoffItemStatus::skipped;
    else if (generated)
        status = BatchHandoffItemStatus::generated;
    else if (blocking)
        status = BatchHandoffItemStatus::blocked;
    else if (!issues.empty() || !window.warnings.empty())
        status = BatchHandoffItemStatus::warning;
    BatchResearchHandoffItem item = batchItem(window, status);
    // The messages are added whatever the status, so a skipped or generated item carries its
    // findings too.
    for (const auto* issue : issues) item.warnings.push_back(issue->message);
    return item;
}

bool relativeBundlePathPrecedes(const fs::path& a, const fs::path& b, const fs::path& root) {
    // This is the same key batchFileURLs sorts by, so both orders agree.
    return relativeBundlePath(a, root) < relativeBundlePath(b, root);
}

bool checksumIndexContainsEntry(const ResearchHandoffChecksumEntry& entry,
                                const ResearchHandoffChecksumIndex& index) {
    // The search is linear and compares whole entries, so a changed digest under a known path
    // counts as not contained.
    return std::find(index.files.begin(), index.files.end(), entry) != index.files.end();
}

std::string uniqueBatchChildFolderName(const BatchResearchHandoffItem& item, std::set<std::string>& taken) {
    const std::string base = sanitizedFileComponent(item.recordingAnonymizedId + "_" + item.windowId);
    std::string name = base;
    // Counting starts at 2 because the plain name is the first. With base R1_w1 and r1_w1 and
    // r1_w1-2 taken, the loop stops at R1_w1-3.
    for (int n = 2; taken.count(lowerAscii(name)); ++n) name = base + "-" + std::to_string(n);
    // The set holds lower-case names while the returned name keeps its case. A caller that fills
    // the set beforehand must add lower-case names, or they will not be found.
    taken.insert(lowerAscii(name));
    return name;
}

}  // namespace nevo::ResearchExportEngine
