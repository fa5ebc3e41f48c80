/*
 * Groups preprocessing runs under their recordings, builds the route that opens a spectrum on one
 * run, and takes a report from writing to a stored record. The report flow runs strictly in order:
 * write the artifact, build a record from it, save that, then look the record up again by its id.
 * A failure comes back as text in the outcome's status with no stored record. Nothing here keeps
 * state between calls.
 */
#include "compact/workspace/PhonePreprocessingRuns.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "analysis/AnalysisDataSources.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneAnalysisHome.h"

namespace nevo::compact {

std::vector<PhonePreprocessingSection> preprocessingSections(const std::vector<PreprocessingRun>& runs,
                                                             const std::vector<Recording>& recordings,
                                                             const std::optional<Uuid>& recordingID) {
    std::vector<PhonePreprocessingSection> sections;
    std::unordered_map<Uuid, std::size_t> sectionOf;
    for (const auto& run : runs) {
        if (recordingID && run.recordingId != *recordingID) continue;
        // The map holds positions rather than pointers, since the vector may move its elements as
        // it grows. For runs of recordings A, B, A the sections get positions 0 and 1; the third
        // emplace changes nothing and returns A's 0, so the run joins the first section.
        const auto [it, added] = sectionOf.emplace(run.recordingId, sections.size());
        if (added) sections.push_back({run.recordingId, {}, {}});
        sections[it->second].runs.push_back(run);
    }
    for (auto& section : sections) {
        // This has to come before the fallback title and the ordering of sections, as both take
        // the front run as the newest. The front always exists, because a section is made only
        // when there is a run to put in it.
        std::stable_sort(
            section.runs.begin(), section.runs.end(),
            [](const PreprocessingRun& a, const PreprocessingRun& b) { return a.createdAt > b.createdAt; });
        const auto found = std::find_if(recordings.begin(), recordings.end(),
                                        [&](const Recording& r) { return r.id == section.recordingID; });
        section.title = found != recordings.end() ? phoneRecordingName(*found)
                                                  : section.runs.front().recordingAnonymizedId;
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const PhonePreprocessingSection& a, const PhonePreprocessingSection& b) {
                         return a.runs.front().createdAt > b.runs.front().createdAt;
                     });
    return sections;
}

PhoneAnalysisRoute preprocessingAnalysisRoute(const Recording& recording, const PreprocessingRun& run) {
    PhoneAnalysisRoute route;
    route.module = analysispages::ResearchAnalysisModule::powerSpectrum;
    AnalysisLaunchContext& c = route.context;
    c.recording = recording;
    c.origin = AnalysisLaunchOrigin::viewer;
    const ResumeWindow window = resumeWindow(recording);
    c.visibleStart = window.start;
    c.visibleDuration = window.length;
    c.filterSettings = FilterSettings{};
    c.initialChannelIndexes = analyzableChannelIndexes(recording.selectedChannelIndexes, recording);
    c.scopeKind = ResearchScopeKind::currentViewerWindow;
    c.initialDataSourceID = run.id.text();
    c.openViewerAt = nullptr;
    return route;
}

LocalExportRecord preprocessingReportRecord(const Recording& recording,
                                            const ResearchExportArtifact& artifact, Timestamp now) {
    LocalExportRecord record;
    record.id = Uuid::random();
    record.recordingId = recording.id;
    record.projectId.reset();
    record.title = artifact.title;
    record.exportType = artifact.title;
    record.localPath = artifact.url.string();
    record.createdAt = now;
    record.provenanceId.reset();
    record.assetSchemaVersion.reset();
    record.integrity.reset();
    record.availabilityReason.reset();
    record.batchJobId.reset();
    return record;
}

PhoneReportOutcome runPreprocessingReport(const Recording& recording, const PreprocessingRun& run,
                                          const PhoneReportSteps& steps, Timestamp now) {
    PhoneReportOutcome outcome;
    ResearchExportArtifact artifact;
    try {
        // An exception from the write step ends the flow with its message as status, before
        // anything is saved. The later steps run outside this try, so what they throw reaches the
        // caller.
        artifact = steps.write(recording, run);
    } catch (const std::exception& e) {
        outcome.status = e.what();
        return outcome;
    }
    const LocalExportRecord record = preprocessingReportRecord(recording, artifact, now);
    const bool saved = steps.save(record);
    // The records are fetched after the save so that the new one can be among them. The
    // activeError step may be left unset and then counts as no error; save and records must be
    // set.
    return finishPreprocessingReport(record, saved, steps.records(),
                                     steps.activeError ? steps.activeError() : std::string());
}

PhoneReportOutcome finishPreprocessingReport(const LocalExportRecord& record, bool saved,
                                             const std::vector<LocalExportRecord>& records,
                                             const std::string& activeError) {
    PhoneReportOutcome outcome;
    // A save reported as successful still counts as failed when the id is not in the list, so a
    // caller gets a record to share only if it is really held. The copy handed back is the list's
    // own, not the one passed in.
    if (saved)
        for (const auto& stored : records)
            if (stored.id == record.id) {
                outcome.stored = stored;
                return outcome;
            }
    outcome.status = activeError.empty() ? std::string(preprocessing_page_texts::notSaved) : activeError;
    return outcome;
}

}  // namespace nevo::compact
