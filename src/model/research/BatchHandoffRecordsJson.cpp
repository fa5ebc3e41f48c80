/*
 * Converts the batch handoff records between memory and JSON in two styles. Windows, items,
 * preflight issues and preflight results each use a field table shared by reader and writer, where
 * a missing required key is an error. The draft and the manifest are written key by key and read
 * with a fallback for each key, so older or sparser documents still load. These two readers fill a
 * local record first, derive what depends on fields already read, and assign the caller's object
 * last. Their nested lists go through the strict tables, so tolerance at the top does not extend
 * to a window or an item.
 */
#include <algorithm>

#include "model/research/BatchHandoffRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::DecodeError;
using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The optional entries match the std::optional members of the struct; everything else must be
// present even when it holds its default, such as an empty warnings list. A member added to the
// struct but not here would be lost on saving, while operator== would still compare it.
constexpr auto kBatchHandoffWindowDefinitionFields = json::fields(
    json::required("id", &BatchHandoffWindowDefinition::id),
    json::required("recordingId", &BatchHandoffWindowDefinition::recordingId),
    json::required("recordingAnonymizedId", &BatchHandoffWindowDefinition::recordingAnonymizedId),
    json::required("windowId", &BatchHandoffWindowDefinition::windowId),
    json::required("windowLabel", &BatchHandoffWindowDefinition::windowLabel),
    json::required("startSeconds", &BatchHandoffWindowDefinition::startSeconds),
    json::required("durationSeconds", &BatchHandoffWindowDefinition::durationSeconds),
    json::required("sourceMode", &BatchHandoffWindowDefinition::sourceMode),
    json::required("channelMode", &BatchHandoffWindowDefinition::channelMode),
    json::required("selectedChannels", &BatchHandoffWindowDefinition::selectedChannels),
    json::required("skipExcludedWindows", &BatchHandoffWindowDefinition::skipExcludedWindows),
    json::required("status", &BatchHandoffWindowDefinition::status),
    json::required("warnings", &BatchHandoffWindowDefinition::warnings),
    json::optional("bundleRelativePath", &BatchHandoffWindowDefinition::bundleRelativePath),
    json::optional("manifestRelativePath", &BatchHandoffWindowDefinition::manifestRelativePath),
    json::optional("checksum", &BatchHandoffWindowDefinition::checksum),
    json::optional("savedWindowId", &BatchHandoffWindowDefinition::savedWindowId),
    json::optional("preprocessingRunId", &BatchHandoffWindowDefinition::preprocessingRunId),
    json::optional("preprocessingRunName", &BatchHandoffWindowDefinition::preprocessingRunName),
    json::optional("exclusionDisposition", &BatchHandoffWindowDefinition::exclusionDisposition),
    json::optional("selectedChannelIndexes", &BatchHandoffWindowDefinition::selectedChannelIndexes));
}  // namespace

void toJson(Json& out, const BatchHandoffWindowDefinition& v) {
    out = json::writeFields(v, kBatchHandoffWindowDefinitionFields);
}

void fromJson(const Json& in, BatchHandoffWindowDefinition& value) {
    json::readFields(in, value, kBatchHandoffWindowDefinitionFields);
}

namespace {
// Close to the window table but not interchangeable with it: the times are stored as
// windowStartSeconds and windowDurationSeconds instead of startSeconds and durationSeconds, and
// there is no skipExcludedWindows key. The same table serves the items of a job and those of a
// manifest, so a changed key affects both stored forms.
constexpr auto kBatchResearchHandoffItemFields =
    json::fields(json::required("id", &BatchResearchHandoffItem::id),
                 json::required("recordingId", &BatchResearchHandoffItem::recordingId),
                 json::required("recordingAnonymizedId", &BatchResearchHandoffItem::recordingAnonymizedId),
                 json::required("windowId", &BatchResearchHandoffItem::windowId),
                 json::required("windowLabel", &BatchResearchHandoffItem::windowLabel),
                 json::required("windowStartSeconds", &BatchResearchHandoffItem::windowStartSeconds),
                 json::required("windowDurationSeconds", &BatchResearchHandoffItem::windowDurationSeconds),
                 json::required("sourceMode", &BatchResearchHandoffItem::sourceMode),
                 json::required("channelMode", &BatchResearchHandoffItem::channelMode),
                 json::required("selectedChannels", &BatchResearchHandoffItem::selectedChannels),
                 json::optional("selectedChannelIndexes", &BatchResearchHandoffItem::selectedChannelIndexes),
                 json::required("status", &BatchResearchHandoffItem::status),
                 json::required("warnings", &BatchResearchHandoffItem::warnings),
                 json::optional("bundleRelativePath", &BatchResearchHandoffItem::bundleRelativePath),
                 json::optional("manifestRelativePath", &BatchResearchHandoffItem::manifestRelativePath),
                 json::optional("checksum", &BatchResearchHandoffItem::checksum),
                 json::optional("savedWindowId", &BatchResearchHandoffItem::savedWindowId),
                 json::optional("preprocessingRunId", &BatchResearchHandoffItem::preprocessingRunId),
                 json::optional("preprocessingRunName", &BatchResearchHandoffItem::preprocessingRunName),
                 json::optional("exclusionDisposition", &BatchResearchHandoffItem::exclusionDisposition));
}  // namespace

void toJson(Json& out, const BatchResearchHandoffItem& v) {
    out = json::writeFields(v, kBatchResearchHandoffItemFields);
}

void fromJson(const Json& in, BatchResearchHandoffItem& value) {
    json::readFields(in, value, kBatchResearchHandoffItemFields);
}

namespace {
// An issue may lack recordingId, windowId or both, so code that reads issues must handle a finding
// tied to no single recording or window.
constexpr auto kBatchHandoffPreflightIssueFields =
    json::fields(json::required("id", &BatchHandoffPreflightIssue::id),
                 json::required("severity", &BatchHandoffPreflightIssue::severity),
                 json::optional("recordingId", &BatchHandoffPreflightIssue::recordingId),
                 json::optional("windowId", &BatchHandoffPreflightIssue::windowId),
                 json::required("message", &BatchHandoffPreflightIssue::message));
}  // namespace

void toJson(Json& out, const BatchHandoffPreflightIssue& v) {
    out = json::writeFields(v, kBatchHandoffPreflightIssueFields);
}

void fromJson(const Json& in, BatchHandoffPreflightIssue& value) {
    json::readFields(in, value, kBatchHandoffPreflightIssueFields);
}

namespace {
// The three counts are stored as given and are not recomputed from issues on reading, so whoever
// builds the result must keep them in step.
constexpr auto kBatchHandoffPreflightResultFields =
    json::fields(json::required("createdAt", &BatchHandoffPreflightResult::createdAt),
                 json::required("readyCount", &BatchHandoffPreflightResult::readyCount),
                 json::required("warningCount", &BatchHandoffPreflightResult::warningCount),
                 json::required("blockedCount", &BatchHandoffPreflightResult::blockedCount),
                 json::required("issues", &BatchHandoffPreflightResult::issues));
}  // namespace

void toJson(Json& out, const BatchHandoffPreflightResult& v) {
    out = json::writeFields(v, kBatchHandoffPreflightResultFields);
}

void fromJson(const Json& in, BatchHandoffPreflightResult& value) {
    json::readFields(in, value, kBatchHandoffPreflightResultFields);
}

// Keys are listed by hand because reading needs fallbacks and a derived flag that a plain field
// table does not express. Each key here has its counterpart in fromJson below, and a new member
// must be added to both. The version is written as the draft holds it, so a draft read as "1.0" is
// saved as "1.0" again, not raised to the "1.2" of a new draft.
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

// Reads into a local draft, so a refused version or a malformed field leaves the caller's value as
// it was. The fallbacks are spelled out instead of relying on the member initializers, because for
// schemaVersion and updatedAt the two differ.
void fromJson(const Json& in, BatchHandoffDraft& value) {
    const ObjectReader o(in);
    BatchHandoffDraft v;
    // A draft without a version counts as the oldest one, "1.0", whereas a newly created draft
    // starts at "1.2".
    v.schemaVersion = o.withDefault<std::string>("schemaVersion", "1.0");
    // Checked before the other keys, so an unsupported draft is reported as such and not as an
    // error in some field whose form may have changed. The comparison is on exact text: "1.3" is
    // refused, and so is "1".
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
    // Has no fallback value, so a draft without channel indexes stays distinct from one with an
    // empty map. The labels above make no such distinction and become an empty map.
    o.optional("perRecordingChannelIndexes", v.perRecordingChannelIndexes);
    v.skipExcludedWindows = o.withDefault("skipExcludedWindows", true);
    v.includePSD = o.withDefault("includePSD", true);
    // A missing time becomes the fixed distant past, not the current time that a new draft gets;
    // otherwise each load would make an undated draft look just edited, and two reads of the same
    // text would differ.
    v.updatedAt = o.withDefault("updatedAt", batchDistantPast());
    // Kept apart from v.needsReview because the final flag combines it with conditions that need
    // windowMode, sourceMode, the selection and the run map, all of which must be read by now. Run
    // choices count only in the specific-run mode. With recordings A and B selected and a run
    // stored for A alone, B has no entry and missingRun is true; with an empty selection it is
    // false.
    const bool storedReview = o.withDefault("needsReview", false);

    // The draft is only marked: no run or window is ever substituted for a missing one.
    const bool missingRun =
        v.sourceMode == BatchHandoffSourceMode::specificPreparedRun &&
        std::any_of(v.selectedRecordingIds.begin(), v.selectedRecordingIds.end(),
                    [&](const Uuid& id) { return !v.specificPreprocessingRunIds.contains(id); });
    // The stored flag can only be raised here, never cleared. Reviewed windows mark the draft on
    // each load, whatever was stored. Since toJson writes the result, a draft marked once for a
    // missing run stays marked on later loads even after the run is chosen, until other code
    // resets the flag.
    v.needsReview = storedReview || v.windowMode == BatchHandoffWindowMode::reviewedWindows || missingRun;
    value = std::move(v);
}

// Reading a manifest and writing it again therefore drops those three values, and a record that
// had any of them set does not compare equal after the round trip.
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

// Unlike the draft, the manifest's version is taken as it stands and no value is refused. The
// order of reads matters in two places: createdAt comes before preflight, and items before the
// counts that fall back to it.
void fromJson(const Json& in, BatchResearchHandoffManifest& value) {
    const ObjectReader o(in);
    BatchResearchHandoffManifest v;
    // Without a stored id the random one from the member initializer remains, so two reads of the
    // same manifest text give different ids and unequal records.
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
    // Falls back to zero and not to a count of generated items, unlike the four counts at the end.
    v.generatedChildBundleCount = o.withDefault<std::int64_t>("generatedChildBundleCount", 0);
    o.optional("analysisModule", v.analysisModule);
    o.optional("parameterPresetName", v.parameterPresetName);
    v.sourceMode = o.withDefault("sourceMode", BatchHandoffSourceMode::raw);
    v.channelMode = o.withDefault("channelMode", BatchHandoffChannelMode::visibleSelectedChannels);
    v.outputFolder = o.withDefault<std::string>("outputFolder", "");
    v.nonClinicalDisclaimer = o.withDefault<std::string>("nonClinicalDisclaimer", "Research/education only.");
    v.comparabilityWarnings = o.withDefault<std::vector<std::string>>("comparabilityWarnings", {});
    // A missing preflight takes the manifest's own creation time, which may itself be the distant
    // past, with zero counts and no issues.
    v.preflight = o.withDefault("preflight", BatchHandoffPreflightResult{v.createdAt, 0, 0, 0, {}});
    v.items = o.withDefault<std::vector<BatchResearchHandoffItem>>("items", {});
    v.includePSD = o.withDefault("includePSD", true);
    // Captures v by reference and scans the items on each call, so it gives useful numbers only
    // after v.items has been filled.
    const auto countOf = [&](BatchHandoffItemStatus status) {
        return static_cast<std::int64_t>(std::count_if(
            v.items.begin(), v.items.end(), [&](const auto& item) { return item.status == status; }));
    };
    // Stored counts win and are not checked against the items; the fallback applies per key. For
    // items with statuses generated, skipped, skipped and failed and none of these keys, the
    // results are estimated 4, skipped 2, failed 1 and cancelled 0. If only
    // skippedChildBundleCount is stored, as 5, it stays 5 while the other three are still derived.
    v.estimatedChildBundleCount =
        o.withDefault("estimatedChildBundleCount", static_cast<std::int64_t>(v.items.size()));
    v.skippedChildBundleCount =
        o.withDefault("skippedChildBundleCount", countOf(BatchHandoffItemStatus::skipped));
    v.failedChildBundleCount =
        o.withDefault("failedChildBundleCount", countOf(BatchHandoffItemStatus::failed));
    v.cancelledChildBundleCount =
        o.withDefault("cancelledChildBundleCount", countOf(BatchHandoffItemStatus::cancelled));
    // Assigned only once all the reads have succeeded, so the caller never sees a half-filled
    // manifest.
    value = std::move(v);
}

}  // namespace nevo
