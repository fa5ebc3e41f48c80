/*
 * Turns a saved run, the library's recordings and the state of the seal check into what the column
 * shows, and carries out its handoff and export. `runColumnView` keeps nothing between calls, so a
 * changed check state needs a new call. Reuse goes through `handoffRecipe`, which rests on
 * `handoffChannelIndexes`, and `frozenHandoffRequest` expects a recipe that passed it. The export
 * writes the files first and the store's record second, noting its progress in the caller's
 * `ExportResultState`.
 */
#include "workspacepages/analysis/SavedRunColumn.h"

#include <algorithm>
#include <set>

#include "base/Text.h"
#include "workspacepages/analysis/RunGlance.h"

namespace nevo::workspacepages {

std::string_view runCheckStateName(RunCheckState state) {
    switch (state) {
        case RunCheckState::legacy:
            return "legacy";
        case RunCheckState::verified:
            return "verified";
        case RunCheckState::failed:
            return "failed";
        case RunCheckState::checking:
            return "checking";
    }
    return {};
}

RunCheck initialRunCheck(const AnalysisRunRecord& run) {
    return {run.completedSnapshot ? RunCheckState::checking : RunCheckState::legacy, std::nullopt};
}

RunCheck checkRunSeal(const AnalysisRunRecord& run) {
    if (!run.completedSnapshot) return {RunCheckState::legacy, std::nullopt};
    try {
        // The outcome is signalled by exception alone: coming back normally counts as verified.
        completed_snapshot_integrity::verify(run);
        return {RunCheckState::verified, std::nullopt};
    } catch (const std::exception& error) {
        // An encoder failure reads as its own sentence, like the seal's.
        return {RunCheckState::failed, std::string(error.what())};
    }
}

std::vector<std::int64_t> handoffChannelIndexes(const AnalysisRunRecord& run, const Recording& copy) {
    if (!run.completedSnapshot) return {};
    const auto snapshotRecording = run.completedSnapshot->recordingId();
    if (!snapshotRecording || *snapshotRecording != copy.id) return {};
    const auto analysed = run.completedSnapshot->analyzedChannelIndexes();
    std::set<std::int64_t> signal;
    for (const auto& c : copy.channels)
        if (!c.isAnnotationChannel) signal.insert(c.index);
    if (analysed.empty()) return {};
    // All or nothing: with analysed channels 0 and 3, where 3 is an annotation channel of the
    // copy, the answer is empty and not just 0. A handoff over fewer channels than the saved
    // result used would no longer match it.
    for (const auto i : analysed)
        if (!signal.count(i)) return {};
    return analysed;
}

std::optional<CompletedAnalysisRecipe> handoffRecipe(const AnalysisRunRecord& run,
                                                     const Recording* libraryRecording,
                                                     bool snapshotVerified) {
    if (!libraryRecording || !snapshotVerified || !run.completedRecipe) return std::nullopt;
    // The channels are tested against the recipe's own frozen copy, since that copy is what the
    // handoff will carry. The library's recording only has to exist.
    if (handoffChannelIndexes(run, run.completedRecipe->recordingSnapshot).empty()) return std::nullopt;
    return run.completedRecipe;
}

workspace::WorkspacePageRequest frozenHandoffRequest(const AnalysisRunRecord& run,
                                                     const CompletedAnalysisRecipe& recipe) {
    const Recording& copy = recipe.recordingSnapshot;
    workspace::FrozenHandoffRange range;
    range.start = run.provenance.startTime;
    // The saved range is kept as start and duration, so a start of 30 with a duration of 60
    // becomes 30 to 90.
    range.end = range.start + run.provenance.duration;
    range.channelIndexes = handoffChannelIndexes(run, copy);
    std::optional<Uuid> source = run.provenance.preprocessingRunId;
    // A frozen preprocessing run takes precedence over the id in the provenance, so the source id
    // and the snapshot passed beside it name the same run.
    if (recipe.preprocessingRunSnapshot) source = recipe.preprocessingRunSnapshot->id;
    return workspace::WorkspacePageRequest::researchHandoff(copy, range, source,
                                                            recipe.preprocessingRunSnapshot);
}

RunColumnView runColumnView(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                            const RunCheck& check, bool hasWorkspaceActions, const DateContext& dates) {
    RunColumnView view;
    const Recording* recording = runRecording(run, recordings);
    const bool verified = check.state == RunCheckState::verified;
    // Needs a snapshot as well as the checking state, because a default `RunCheck` says checking
    // even for a legacy run, which has nothing to wait for.
    const bool pending = run.completedSnapshot && check.state == RunCheckState::checking;

    view.title = std::string(enums::toRaw(run.analysisModule));
    view.chips.push_back({"Saved run", ChipTone::blue});
    if (run.title != view.title) view.chips.push_back({run.title, ChipTone::neutral});
    view.chips.push_back({runRecordingLabel(run, recordings), ChipTone::neutral});
    view.chips.push_back({shortRelativeDate(run.savedAt, dates), ChipTone::neutral});
    view.savedHelp = savedDateHelp(run.savedAt, dates);

    view.showsGlance = verified && run.completedSnapshot && snapshotHasChannelResults(*run.completedSnapshot);
    // A legacy run has no seal to wait for and can be exported at once; a run with a snapshot can
    // be exported only after its check has succeeded.
    view.exportEnabled = !run.completedSnapshot || verified;

    // When the recording has left the library, the range text can still be made from the recipe's
    // frozen copy. This fallback serves the range only: the open action and the handoff below
    // still need the library's recording.
    const Recording* rangeRecording =
        recording ? recording : (run.completedRecipe ? &run.completedRecipe->recordingSnapshot : nullptr);
    const auto& p = run.provenance;
    std::string channelsHelp;
    for (std::size_t i = 0; i < p.selectedChannels.size(); ++i)
        channelsHelp += (i ? ", " : "") + p.selectedChannels[i];
    const bool processed = p.dataSource && p.dataSource->kind == AnalysisDataSourceKind::processed;
    view.facts = {
        {"Range", "ruler", runRangeText(run, rangeRecording), "", false},
        {"Channels", "list.bullet", channelListText(p.selectedChannels), channelsHelp, false},
        {"Data source", "slider.horizontal.3",
         processed ? "Saved Preprocessing Run | " + p.dataSource->label
                   : std::string("Raw | Original Recording Data"),
         "", false},
        {"Method", "line.3.horizontal.decrease", p.algorithm, "", true},
    };
    view.showsSafetyNotices = !run.warnings.empty();

    // Empty while the check is still running, so the handoff row, its info text and the place of
    // the last row can all change once the outcome arrives and the view is built again.
    const auto recipe = handoffRecipe(run, recording, verified);
    if (recipe) view.actionsInfo = std::string(run_texts::actionsInfo);
    if (recording && hasWorkspaceActions)
        view.actions.push_back(
            {"Open Recording in Tab", "waveform.path.ecg", "AnalysisRunOpenRecordingEntry", false});
    // This row is the last one exactly when no handoff row follows, which keeps one `isLast` row
    // in the list in either case.
    view.actions.push_back(
        {"View Data & Processing History", "list.clipboard", "SavedAnalysisRunProvenanceButton", !recipe});
    if (recipe)
        view.actions.push_back({"Create New Handoff from Saved Recipe", "shippingbox",
                                "SavedAnalysisRunCreateResearchHandoffButton", true});
    // A pending check holds the caution back, since the recipe may yet become usable.
    if (!recipe && !pending) view.caution = std::string(run_texts::handoffCaution);

    // The snapshot is tested before the check state, so a legacy run shows its summary whatever
    // state was passed in.
    if (!run.completedSnapshot) {
        view.savedResult = SavedResultContent::legacy;
        view.savedResultText = std::string(run_texts::legacySummary);
    } else if (verified) {
        view.savedResult = SavedResultContent::result;
    } else if (check.state == RunCheckState::failed) {
        view.savedResult = SavedResultContent::error;
        view.savedResultText = check.error.value_or("");
    } else {
        view.savedResult = SavedResultContent::verifying;
        view.savedResultText = std::string(run_texts::verifying);
    }
    return view;
}

void exportSavedRunFiles(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                         const SavedRunExportPorts& ports, ExportResultState& state) {
    const Recording* recording = runRecording(run, recordings);
    if (!recording) {
        state.status = std::string(run_texts::recordingGone);
        return;
    }
    ResearchExportArtifact produced;
    try {
        produced = ports.exportRun(*recording, run);
    } catch (const std::exception& error) {
        state.status = std::string(error.what());
        return;
    }
    // The fresh files are offered before the store has them; the store's copy replaces them at the
    // end, and `failed` withdraws them if a step in between does not succeed.
    state.artifact = produced;
    state.status = std::string(run_texts::generatedLocally);

    LocalExportRecord record;
    record.id = Uuid::random();
    record.recordingId = recording->id;
    record.title = produced.title;
    record.exportType = std::string(run_texts::exportType);
    record.localPath = produced.url.string();
    record.createdAt = ports.now();
    record.provenanceId = run.provenance.id;
    // Shared exit of the three store steps. It asks for the error text only when called, so the
    // text belongs to the step that has just failed.
    const auto failed = [&] {
        state.artifact.reset();
        state.status = ports.activeError();
    };
    if (!ports.saveExportRecord(record)) return failed();
    const auto stored = ports.firstExportRecord();
    if (!stored) return failed();
    const auto url = ports.savedExportURL(*stored);
    if (!url) return failed();
    state.artifact = ResearchExportArtifact::make(produced.title, *url);
    state.status = std::string(run_texts::savedAndVerified);
}

}  // namespace nevo::workspacepages
