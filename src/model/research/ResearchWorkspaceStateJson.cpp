/*
 * Creates, writes and reads the workspace document. Reading starts from a fresh document and
 * replaces each part whose key is present, so an older document without a preset list gets the
 * built-in presets, and other absent lists stay empty. The schema version is checked before the
 * records, and a single unsupported record refuses the whole document.
 */
#include "model/research/ResearchWorkspaceState.h"

#include "base/json/Json.h"

namespace nevo {

ResearchWorkspaceState ResearchWorkspaceState::newDocument(Timestamp now) {
    ResearchWorkspaceState state;
    state.schemaVersion = kResearchWorkspaceSchemaVersion;
    state.parameterPresets = {AnalysisParameterPreset::defaultWelch50(now)};
    state.preprocessingPresets = PreprocessingPreset::builtIn(now);
    return state;
}

void toJson(json::Json& out, const ResearchWorkspaceState& value) {
    out = json::ObjectWriter()
              .put("schemaVersion", value.schemaVersion)
              .put("batchJobs", value.batchJobs)
              .put("analysisRuns", value.analysisRuns)
              .put("parameterPresets", value.parameterPresets)
              .put("regionPresets", value.regionPresets)
              .put("preprocessingRuns", value.preprocessingRuns)
              .put("preprocessingPresets", value.preprocessingPresets)
              .put("excludedWindows", value.excludedWindows)
              .put("projects", value.projects)
              .put("exportRecords", value.exportRecords)
              .put("savedWindows", value.savedWindows)
              .put("batchHandoffDraft", value.batchHandoffDraft)
              .take();
}

namespace {
// Leaves `out` untouched when the key gives no value; this is how the defaults from newDocument
// survive.
template <class T>
void readIfPresent(const json::ObjectReader& reader, std::string_view key, T& out) {
    if (auto v = reader.optional<T>(key)) out = std::move(*v);
}
}  // namespace

ResearchWorkspaceState readResearchWorkspace(const json::Json& in, Timestamp now) {
    using Kind = json::DecodeError::Kind;
    ResearchWorkspaceState v = ResearchWorkspaceState::newDocument(now);
    const json::ObjectReader reader(in);

    // A missing version means 1, not the 2 that newDocument has just set. Version 1 is kept as
    // read, so writing the state again stores 1; a 3 is refused before any record is decoded.
    v.schemaVersion = reader.withDefault<std::int64_t>("schemaVersion", 1);
    if (v.schemaVersion != 1 && v.schemaVersion != 2)
        json::ObjectReader::fail(Kind::dataCorrupted, "schemaVersion", std::string(kWorkspaceSchemaNewer));

    readIfPresent(reader, "batchJobs", v.batchJobs);
    // Skipping just the unknown job would lose it at the next save, so the whole document is
    // refused.
    for (const auto& job : v.batchJobs)
        if (job.schemaVersion != kBatchHandoffJobSchemaVersion)
            json::ObjectReader::fail(Kind::dataCorrupted, "batchJobs",
                                     std::string(kUnsupportedBatchJobSchema));

    // Saved runs hold whole results, megabytes each: read side by side.
    if (reader.has("analysisRuns"))
        reader.nested("analysisRuns",
                      [&](const json::Json* runs) { json::decodeListAtOnce(*runs, v.analysisRuns); });
    // A list that is present replaces the defaults and is not merged with them, so a built-in
    // preset missing from the stored list is not added again.
    readIfPresent(reader, "parameterPresets", v.parameterPresets);
    readIfPresent(reader, "regionPresets", v.regionPresets);
    readIfPresent(reader, "preprocessingRuns", v.preprocessingRuns);
    readIfPresent(reader, "preprocessingPresets", v.preprocessingPresets);
    readIfPresent(reader, "excludedWindows", v.excludedWindows);
    readIfPresent(reader, "projects", v.projects);

    readIfPresent(reader, "exportRecords", v.exportRecords);
    // Records without an asset version pass; one that is present must be 2.
    for (const auto& record : v.exportRecords)
        if (record.assetSchemaVersion && *record.assetSchemaVersion != 2)
            json::ObjectReader::fail(Kind::dataCorrupted, "exportRecords",
                                     std::string(kUnsupportedSavedAssetSchema));

    readIfPresent(reader, "savedWindows", v.savedWindows);
    v.batchHandoffDraft = reader.optional<BatchHandoffDraft>("batchHandoffDraft");
    return v;
}

// `value` is assigned only after the whole read has succeeded, so a refused document leaves it as
// it was.
void fromJson(const json::Json& in, ResearchWorkspaceState& value) {
    value = readResearchWorkspace(in, Timestamp::now());
}

}  // namespace nevo
