#include <algorithm>

#include "model/research/BatchHandoffRecords.h"

namespace nevo {

using json::DecodeError;
using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const BatchHandoffWindowDefinition& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("recordingId", v.recordingId)
              .put("recordingAnonymizedId", v.recordingAnonymizedId)
              .put("windowId", v.windowId)
              .put("windowLabel", v.windowLabel)
              .put("startSeconds", v.startSeconds)
              .put("durationSeconds", v.durationSeconds)
              .put("sourceMode", v.sourceMode)
              .put("channelMode", v.channelMode)
              .put("selectedChannels", v.selectedChannels)
              .put("skipExcludedWindows", v.skipExcludedWindows)
              .put("status", v.status)
              .put("warnings", v.warnings)
              .put("bundleRelativePath", v.bundleRelativePath)
              .put("manifestRelativePath", v.manifestRelativePath)
              .put("checksum", v.checksum)
              .put("savedWindowId", v.savedWindowId)
              .put("preprocessingRunId", v.preprocessingRunId)
              .put("preprocessingRunName", v.preprocessingRunName)
              .put("exclusionDisposition", v.exclusionDisposition)
              .put("selectedChannelIndexes", v.selectedChannelIndexes)
              .take();
}

void fromJson(const Json& in, BatchHandoffWindowDefinition& value) {
    const ObjectReader o(in);
    BatchHandoffWindowDefinition v;
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("recordingAnonymizedId", v.recordingAnonymizedId);
    o.required("windowId", v.windowId);
    o.required("windowLabel", v.windowLabel);
    o.required("startSeconds", v.startSeconds);
    o.required("durationSeconds", v.durationSeconds);
    o.required("sourceMode", v.sourceMode);
    o.required("channelMode", v.channelMode);
    o.required("selectedChannels", v.selectedChannels);
    o.required("skipExcludedWindows", v.skipExcludedWindows);
    o.required("status", v.status);
    o.required("warnings", v.warnings);
    o.optional("bundleRelativePath", v.bundleRelativePath);
    o.optional("manifestRelativePath", v.manifestRelativePath);
    o.optional("checksum", v.checksum);
    o.optional("savedWindowId", v.savedWindowId);
    o.optional("preprocessingRunId", v.preprocessingRunId);
    o.optional("preprocessingRunName", v.preprocessingRunName);
    o.optional("exclusionDisposition", v.exclusionDisposition);
    o.optional("selectedChannelIndexes", v.selectedChannelIndexes);
    value = std::move(v);
}

void toJson(Json& out, const BatchResearchHandoffItem& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("recordingId", v.recordingId)
              .put("recordingAnonymizedId", v.recordingAnonymizedId)
              .put("windowId", v.windowId)
              .put("windowLabel", v.windowLabel)
              .put("windowStartSeconds", v.windowStartSeconds)
              .put("windowDurationSeconds", v.windowDurationSeconds)
              .put("sourceMode", v.sourceMode)
              .put("channelMode", v.channelMode)
              .put("selectedChannels", v.selectedChannels)
              .put("selectedChannelIndexes", v.selectedChannelIndexes)
              .put("status", v.status)
              .put("warnings", v.warnings)
              .put("bundleRelativePath", v.bundleRelativePath)
              .put("manifestRelativePath", v.manifestRelativePath)
              .put("checksum", v.checksum)
              .put("savedWindowId", v.savedWindowId)
              .put("preprocessingRunId", v.preprocessingRunId)
              .put("preprocessingRunName", v.preprocessingRunName)
              .put("exclusionDisposition", v.exclusionDisposition)
              .take();
}

void fromJson(const Json& in, BatchResearchHandoffItem& value) {
    const ObjectReader o(in);
    BatchResearchHandoffItem v;
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("recordingAnonymizedId", v.recordingAnonymizedId);
    o.required("windowId", v.windowId);
    o.required("windowLabel", v.windowLabel);
    o.required("windowStartSeconds", v.windowStartSeconds);
    o.required("windowDurationSeconds", v.windowDurationSeconds);
    o.required("sourceMode", v.sourceMode);
    o.required("channelMode", v.channelMode);
    o.required("selectedChannels", v.selectedChannels);
    o.optional("selectedChannelIndexes", v.selectedChannelIndexes);
    o.required("status", v.status);
    o.required("warnings", v.warnings);
    o.optional("bundleRelativePath", v.bundleRelativePath);
    o.optional("manifestRelativePath", v.manifestRelativePath);
    o.optional("checksum", v.checksum);
    o.optional("savedWindowId", v.savedWindowId);
    o.optional("preprocessingRunId", v.preprocessingRunId);
    o.optional("preprocessingRunName", v.preprocessingRunName);
    o.optional("exclusionDisposition", v.exclusionDisposition);
    value = std::move(v);
}

void toJson(Json& out, const BatchHandoffPreflightIssue& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("severity", v.severity)
              .put("recordingId", v.recordingId)
              .put("windowId", v.windowId)
              .put("message", v.message)
              .take();
}

void fromJson(const Json& in, BatchHandoffPreflightIssue& value) {
    const ObjectReader o(in);
    BatchHandoffPreflightIssue v;
    o.required("id", v.id);
    o.required("severity", v.severity);
    o.optional("recordingId", v.recordingId);
    o.optional("windowId", v.windowId);
    o.required("message", v.message);
    value = std::move(v);
}

void toJson(Json& out, const BatchHandoffPreflightResult& v) {
    out = ObjectWriter()
              .put("createdAt", v.createdAt)
              .put("readyCount", v.readyCount)
              .put("warningCount", v.warningCount)
              .put("blockedCount", v.blockedCount)
              .put("issues", v.issues)
              .take();
}

void fromJson(const Json& in, BatchHandoffPreflightResult& value) {
    const ObjectReader o(in);
    BatchHandoffPreflightResult v;
    o.required("createdAt", v.createdAt);
    o.required("readyCount", v.readyCount);
    o.required("warningCount", v.warningCount);
    o.required("blockedCount", v.blockedCount);
    o.required("issues", v.issues);
    value = std::move(v);
}

void toJson(Json& out, const BatchHandoffDraft& v) {
    out = ObjectWriter()
              .put("schemaVersion", v.schemaVersion)
              .put("outputMode", v.outputMode)
              .put("selectedRecordingIds", v.selectedRecordingIds)
              .put("windowMode", v.windowMode)
              .put("windowDefinitions", v.windowDefinitions)
              .put("segmentLengthSeconds", v.segmentLengthSeconds)
              .put("overlapPercent", v.overlapPercent)
              .put("sourceMode", v.sourceMode)
              .put("specificPreprocessingRunIds", v.specificPreprocessingRunIds)
              .put("channelMode", v.channelMode)
              .put("perRecordingChannelLabels", v.perRecordingChannelLabels)
              .put("perRecordingChannelIndexes", v.perRecordingChannelIndexes)
              .put("skipExcludedWindows", v.skipExcludedWindows)
              .put("includePSD", v.includePSD)
              .put("needsReview", v.needsReview)
              .put("updatedAt", v.updatedAt)
              .take();
}

void fromJson(const Json& in, BatchHandoffDraft& value) {
    const ObjectReader o(in);
    BatchHandoffDraft v;
    v.schemaVersion = o.withDefault<std::string>("schemaVersion", "1.0");
    if (v.schemaVersion != "1.0" && v.schemaVersion != "1.1" && v.schemaVersion != "1.2")
        ObjectReader::fail(DecodeError::Kind::dataCorrupted, "schemaVersion",
                           std::string(kUnsupportedBatchRequestSchema));
    v.outputMode = o.withDefault<std::string>("outputMode", "package");
    v.selectedRecordingIds = o.withDefault<std::vector<Uuid>>("selectedRecordingIds", {});
    v.windowMode = o.withDefault("windowMode", BatchHandoffWindowMode::fixed);
    v.windowDefinitions = o.withDefault<std::vector<BatchHandoffWindowDefinition>>("windowDefinitions", {});
    v.segmentLengthSeconds = o.withDefault("segmentLengthSeconds", 30.0);
    v.overlapPercent = o.withDefault("overlapPercent", 0.0);
    v.sourceMode = o.withDefault("sourceMode", BatchHandoffSourceMode::raw);
    v.specificPreprocessingRunIds = o.withDefault<std::map<Uuid, Uuid>>("specificPreprocessingRunIds", {});
    v.channelMode = o.withDefault("channelMode", BatchHandoffChannelMode::visibleSelectedChannels);
    v.perRecordingChannelLabels =
        o.withDefault<std::map<Uuid, std::vector<std::string>>>("perRecordingChannelLabels", {});
    o.optional("perRecordingChannelIndexes", v.perRecordingChannelIndexes);
    v.skipExcludedWindows = o.withDefault("skipExcludedWindows", true);
    v.includePSD = o.withDefault("includePSD", true);
    v.updatedAt = o.withDefault("updatedAt", batchDistantPast());
    const bool storedReview = o.withDefault("needsReview", false);

    // The draft is only marked: no run or window is ever substituted for a missing one.
    const bool missingRun =
        v.sourceMode == BatchHandoffSourceMode::specificPreparedRun &&
        std::any_of(v.selectedRecordingIds.begin(), v.selectedRecordingIds.end(),
                    [&](const Uuid& id) { return !v.specificPreprocessingRunIds.contains(id); });
    v.needsReview = storedReview || v.windowMode == BatchHandoffWindowMode::reviewedWindows || missingRun;
    value = std::move(v);
}

void toJson(Json& out, const BatchResearchHandoffManifest& v) {
    // analysisModule, parameterPresetName and outputFolder are read but not written.
    out = ObjectWriter()
              .put("id", v.id)
              .put("schemaVersion", v.schemaVersion)
              .put("createdAt", v.createdAt)
              .put("product", v.product)
              .put("exportType", v.exportType)
              .put("packageKind", v.packageKind)
              .put("windowMode", v.windowMode)
              .put("defaultWindowStartSeconds", v.defaultWindowStartSeconds)
              .put("defaultWindowDurationSeconds", v.defaultWindowDurationSeconds)
              .put("selectedRecordingsCount", v.selectedRecordingsCount)
              .put("generatedChildBundleCount", v.generatedChildBundleCount)
              .put("sourceMode", v.sourceMode)
              .put("channelMode", v.channelMode)
              .put("nonClinicalDisclaimer", v.nonClinicalDisclaimer)
              .put("comparabilityWarnings", v.comparabilityWarnings)
              .put("preflight", v.preflight)
              .put("items", v.items)
              .put("includePSD", v.includePSD)
              .put("estimatedChildBundleCount", v.estimatedChildBundleCount)
              .put("skippedChildBundleCount", v.skippedChildBundleCount)
              .put("failedChildBundleCount", v.failedChildBundleCount)
              .put("cancelledChildBundleCount", v.cancelledChildBundleCount)
              .take();
}

void fromJson(const Json& in, BatchResearchHandoffManifest& value) {
    const ObjectReader o(in);
    BatchResearchHandoffManifest v;
    if (auto id = o.optional<Uuid>("id")) v.id = *id;
    v.schemaVersion = o.withDefault<std::string>("schemaVersion", "1.0");
    v.createdAt = o.withDefault("createdAt", batchDistantPast());
    v.product = o.withDefault<std::string>("product", "EEG Nevoscan");
    v.exportType = o.withDefault<std::string>("exportType", "Research Handoff Package");
    v.packageKind = o.withDefault<std::string>("packageKind", "legacy-batch-package");
    v.windowMode = o.withDefault("windowMode", BatchHandoffWindowMode::fixed);
    v.defaultWindowStartSeconds = o.withDefault("defaultWindowStartSeconds", 0.0);
    v.defaultWindowDurationSeconds = o.withDefault("defaultWindowDurationSeconds", 0.0);
    v.selectedRecordingsCount = o.withDefault<std::int64_t>("selectedRecordingsCount", 0);
    v.generatedChildBundleCount = o.withDefault<std::int64_t>("generatedChildBundleCount", 0);
    o.optional("analysisModule", v.analysisModule);
    o.optional("parameterPresetName", v.parameterPresetName);
    v.sourceMode = o.withDefault("sourceMode", BatchHandoffSourceMode::raw);
    v.channelMode = o.withDefault("channelMode", BatchHandoffChannelMode::visibleSelectedChannels);
    v.outputFolder = o.withDefault<std::string>("outputFolder", "");
    v.nonClinicalDisclaimer = o.withDefault<std::string>("nonClinicalDisclaimer", "Research/education only.");
    v.comparabilityWarnings = o.withDefault<std::vector<std::string>>("comparabilityWarnings", {});
    v.preflight = o.withDefault("preflight", BatchHandoffPreflightResult{v.createdAt, 0, 0, 0, {}});
    v.items = o.withDefault<std::vector<BatchResearchHandoffItem>>("items", {});
    v.includePSD = o.withDefault("includePSD", true);
    const auto countOf = [&](BatchHandoffItemStatus status) {
        return static_cast<std::int64_t>(std::count_if(
            v.items.begin(), v.items.end(), [&](const auto& item) { return item.status == status; }));
    };
    v.estimatedChildBundleCount =
        o.withDefault("estimatedChildBundleCount", static_cast<std::int64_t>(v.items.size()));
    v.skippedChildBundleCount =
        o.withDefault("skippedChildBundleCount", countOf(BatchHandoffItemStatus::skipped));
    v.failedChildBundleCount =
        o.withDefault("failedChildBundleCount", countOf(BatchHandoffItemStatus::failed));
    v.cancelledChildBundleCount =
        o.withDefault("cancelledChildBundleCount", countOf(BatchHandoffItemStatus::cancelled));
    value = std::move(v);
}

}  // namespace nevo
