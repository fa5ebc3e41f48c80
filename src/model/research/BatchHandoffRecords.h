#pragma once

// The records of a batch handoff (one Research Handoff per window over many recordings): the
// wizard's three choices, its saved draft, the planned windows, the check before export with
// its findings, the per-window items, the package manifest written as batch-manifest.json, and
// the planner that cuts a whole recording into segments.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/research/BatchHandoffWindowMode.h"

namespace nevo {

inline constexpr auto kAllBatchHandoffWindowModes = enums::allCases<BatchHandoffWindowMode>();

enum class BatchHandoffSourceMode {
    raw,                  // "Raw"
    latestPreparedRun,    // "Latest preprocessing run"
    specificPreparedRun,  // "Specific preprocessing run"
};
NEVO_ENUM_TEXTS(BatchHandoffSourceMode, {BatchHandoffSourceMode::raw, "Raw"},
                {BatchHandoffSourceMode::latestPreparedRun, "Latest preprocessing run"},
                {BatchHandoffSourceMode::specificPreparedRun, "Specific preprocessing run"});
inline constexpr auto kAllBatchHandoffSourceModes = enums::allCases<BatchHandoffSourceMode>();

enum class BatchHandoffChannelMode {
    commonChannels,           // "Common channels"
    perRecordingSelection,    // "Per-recording selection"
    visibleSelectedChannels,  // "Visible / selected channels"
};
NEVO_ENUM_TEXTS(BatchHandoffChannelMode, {BatchHandoffChannelMode::commonChannels, "Common channels"},
                {BatchHandoffChannelMode::perRecordingSelection, "Per-recording selection"},
                {BatchHandoffChannelMode::visibleSelectedChannels, "Visible / selected channels"});
inline constexpr auto kAllBatchHandoffChannelModes = enums::allCases<BatchHandoffChannelMode>();

// Raw values are the case names.
enum class BatchHandoffItemStatus { ready, warning, blocked, generated, skipped, failed, cancelled };
NEVO_ENUM_TEXTS(BatchHandoffItemStatus, {BatchHandoffItemStatus::ready, "ready"},
                {BatchHandoffItemStatus::warning, "warning"}, {BatchHandoffItemStatus::blocked, "blocked"},
                {BatchHandoffItemStatus::generated, "generated"},
                {BatchHandoffItemStatus::skipped, "skipped"}, {BatchHandoffItemStatus::failed, "failed"},
                {BatchHandoffItemStatus::cancelled, "cancelled"});

enum class BatchHandoffIssueSeverity { warning, blocked };
NEVO_ENUM_TEXTS(BatchHandoffIssueSeverity, {BatchHandoffIssueSeverity::warning, "warning"},
                {BatchHandoffIssueSeverity::blocked, "blocked"});

// One planned window.
struct BatchHandoffWindowDefinition {
    Uuid id;
    Uuid recordingId;
    std::string recordingAnonymizedId;
    std::string windowId;  // with recordingId, names one child bundle
    std::string windowLabel;
    double startSeconds = 0;
    double durationSeconds = 0;
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::visibleSelectedChannels;
    std::vector<std::string> selectedChannels;
    bool skipExcludedWindows = true;
    BatchHandoffItemStatus status = BatchHandoffItemStatus::ready;
    std::vector<std::string> warnings;
    std::optional<std::string> bundleRelativePath;
    std::optional<std::string> manifestRelativePath;
    std::optional<std::string> checksum;
    std::optional<Uuid> savedWindowId;
    std::optional<Uuid> preprocessingRunId;
    std::optional<std::string> preprocessingRunName;
    std::optional<std::string> exclusionDisposition;
    std::optional<std::vector<std::int64_t>> selectedChannelIndexes;

    bool operator==(const BatchHandoffWindowDefinition&) const = default;
};

// One window of a batch job and of its manifest.
struct BatchResearchHandoffItem {
    Uuid id;
    Uuid recordingId;
    std::string recordingAnonymizedId;
    std::string windowId;
    std::string windowLabel;
    double windowStartSeconds = 0;
    double windowDurationSeconds = 0;
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::visibleSelectedChannels;
    std::vector<std::string> selectedChannels;
    std::optional<std::vector<std::int64_t>> selectedChannelIndexes;
    BatchHandoffItemStatus status = BatchHandoffItemStatus::ready;
    std::vector<std::string> warnings;
    std::optional<std::string> bundleRelativePath;
    std::optional<std::string> manifestRelativePath;
    std::optional<std::string> checksum;
    std::optional<Uuid> savedWindowId;
    std::optional<Uuid> preprocessingRunId;
    std::optional<std::string> preprocessingRunName;
    std::optional<std::string> exclusionDisposition;

    bool operator==(const BatchResearchHandoffItem&) const = default;
};

struct BatchHandoffPreflightIssue {
    Uuid id;
    BatchHandoffIssueSeverity severity = BatchHandoffIssueSeverity::warning;
    std::optional<Uuid> recordingId;
    std::optional<std::string> windowId;
    std::string message;

    bool operator==(const BatchHandoffPreflightIssue&) const = default;
};

struct BatchHandoffPreflightResult {
    Timestamp createdAt;
    std::int64_t readyCount = 0;
    std::int64_t warningCount = 0;
    std::int64_t blockedCount = 0;
    std::vector<BatchHandoffPreflightIssue> issues;

    bool operator==(const BatchHandoffPreflightResult&) const = default;
};

// Midnight UTC on 1 January of the year 1: the time of records written without one.
Timestamp batchDistantPast();

// The wizard's saved choices. A new draft has the values below and the current time.
struct BatchHandoffDraft {
    std::string schemaVersion = "1.2";
    std::string outputMode = "package";  // "package" or "ultimatePackage"
    std::vector<Uuid> selectedRecordingIds;
    BatchHandoffWindowMode windowMode = BatchHandoffWindowMode::fixed;
    std::vector<BatchHandoffWindowDefinition> windowDefinitions;
    double segmentLengthSeconds = 30;
    double overlapPercent = 0;
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    std::map<Uuid, Uuid> specificPreprocessingRunIds;  // recording to its chosen run
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::visibleSelectedChannels;
    std::map<Uuid, std::vector<std::string>> perRecordingChannelLabels;
    std::optional<std::map<Uuid, std::vector<std::int64_t>>> perRecordingChannelIndexes;
    bool skipExcludedWindows = true;
    bool includePSD = true;
    bool needsReview = false;
    Timestamp updatedAt = Timestamp::now();

    // A copy that forgets a deleted recording: its selection, its windows and its per-recording
    // choices go; the other entries keep their order; `updatedAt` becomes `now` even when nothing
    // referred to the recording.
    BatchHandoffDraft removingRecording(const Uuid& recordingId, Timestamp now = Timestamp::now()) const;

    bool operator==(const BatchHandoffDraft&) const = default;
};

// The description of a refused draft version.
inline constexpr std::string_view kUnsupportedBatchRequestSchema =
    "Unsupported Batch request schema; preserve it for a compatible app.";

// The manifest of a batch package. The batch engine writes schema "1.1".
struct BatchResearchHandoffManifest {
    Uuid id = Uuid::random();
    std::string schemaVersion = "1.0";
    Timestamp createdAt = batchDistantPast();
    std::string product = "EEG Nevoscan";
    std::string exportType = "Research Handoff Package";
    std::string packageKind = "legacy-batch-package";
    BatchHandoffWindowMode windowMode = BatchHandoffWindowMode::fixed;
    double defaultWindowStartSeconds = 0;
    double defaultWindowDurationSeconds = 0;
    std::int64_t selectedRecordingsCount = 0;
    std::int64_t generatedChildBundleCount = 0;
    std::optional<ResearchAnalysisKind> analysisModule;  // read, never written
    std::optional<std::string> parameterPresetName;      // read, never written
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::visibleSelectedChannels;
    std::string outputFolder;  // read, never written
    std::string nonClinicalDisclaimer = "Research/education only.";
    std::vector<std::string> comparabilityWarnings;
    BatchHandoffPreflightResult preflight{batchDistantPast(), 0, 0, 0, {}};
    std::vector<BatchResearchHandoffItem> items;
    bool includePSD = true;
    std::int64_t estimatedChildBundleCount = 0;
    std::int64_t skippedChildBundleCount = 0;
    std::int64_t failedChildBundleCount = 0;
    std::int64_t cancelledChildBundleCount = 0;

    bool operator==(const BatchResearchHandoffManifest&) const = default;
};

// One segment of a whole recording (not stored).
struct PlannedBatchSegment {
    std::int64_t index = 1;  // from 1
    double startSeconds = 0;
    double durationSeconds = 0;
    bool isShortTail = false;  // shorter than the requested length

    bool operator==(const PlannedBatchSegment&) const = default;

    // Segments of `segmentLengthSeconds` every length × (1 − overlap/100) seconds over a
    // recording of `durationSeconds`; empty for unusable arguments.
    static std::vector<PlannedBatchSegment> plan(double durationSeconds, double segmentLengthSeconds,
                                                 double overlapPercent);
};

void toJson(json::Json& out, const BatchHandoffWindowDefinition& value);
void fromJson(const json::Json& in, BatchHandoffWindowDefinition& value);
void toJson(json::Json& out, const BatchResearchHandoffItem& value);
void fromJson(const json::Json& in, BatchResearchHandoffItem& value);
void toJson(json::Json& out, const BatchHandoffPreflightIssue& value);
void fromJson(const json::Json& in, BatchHandoffPreflightIssue& value);
void toJson(json::Json& out, const BatchHandoffPreflightResult& value);
void fromJson(const json::Json& in, BatchHandoffPreflightResult& value);
// Tolerant: every key has a default; a version other than "1.0", "1.1" or "1.2" is refused.
void toJson(json::Json& out, const BatchHandoffDraft& value);
void fromJson(const json::Json& in, BatchHandoffDraft& value);
// Tolerant: every key has a default; the four counts at the end default to counts of items.
void toJson(json::Json& out, const BatchResearchHandoffManifest& value);
void fromJson(const json::Json& in, BatchResearchHandoffManifest& value);

}  // namespace nevo
