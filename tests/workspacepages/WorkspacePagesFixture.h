/*
 * Builds complete model values in memory for tests, with every varying part passed in or fixed, so
 * that results do not depend on the clock or on files. A recording comes first, and a run is then
 * derived from it, taking over its id, anonymised id and duration before being sealed.
 */
#pragma once

// Recordings and saved runs for the Analysis section's tests: a recording with signal channels
// and an annotation channel, and sealed runs over it.

#include <string>
#include <vector>

#include "model/research/AnalysisRunRecord.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

inline Recording sectionRecording(int n, std::string name, double duration, std::int64_t importedAt) {
    Recording r = minimalRecording();
    r.id = fixedId(n);
    r.displayName = std::move(name);
    r.anonymizedRecordingId = "QVR-" + std::to_string(n);
    r.durationSeconds = duration;
    r.importedAt = Timestamp::fromUnixSeconds(importedAt);
    // The index of each channel equals its position, 0 to 3, and the annotation channel follows at
    // 4. The count of 5 includes it while the selection leaves it out; a change to the channels
    // must keep all three in step.
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz"), channel(3, "O1")};
    EDFChannel annotations = channel(4, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    r.channels.push_back(annotations);
    r.channelCount = 5;
    r.selectedChannelIndexes = {0, 1, 2, 3};
    return r;
}

// A sealed spectrum run over `channels` of `recording`, with the recipe's copy of it.
inline AnalysisRunRecord sealedSpectrumRun(const Recording& recording, std::vector<std::int64_t> channels,
                                           int idByte = 1) {
    AnalysisRunRecord run;
    run.id = fixedId(200 + idByte);
    run.recordingId = recording.id;
    // Differs from any display name in use, so a test can see whether a label came from the run or
    // from the recording.
    run.recordingDisplayLabel = "Stored label";
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = ResearchAnalysisKind::powerSpectrum;
    run.title = "Power Spectral Analysis";
    run.summary = "Alpha peak 10.2 Hz";
    run.savedAt = Timestamp::fromUnixSeconds(1'767'000'000);
    run.provenance.startTime = 0;
    run.provenance.duration = recording.durationSeconds;
    run.provenance.algorithm = "Welch";
    PowerSpectrumAnalysis spectrum;
    spectrum.recordingId = recording.id;
    // Adds a result and its label together, which keeps both lists in the same order. Labels are
    // made from the number, so channel 0 is "C0" here, not "Fp1".
    for (const auto i : channels) {
        PowerSpectrumChannelResult c;
        c.channelIndex = i;
        c.channelLabel = "C" + std::to_string(i);
        c.frequencies = {1, 2, 3};
        c.powerSpectralDensity = {0.5, 0.25, 0.125};
        spectrum.channelResults.push_back(c);
        run.provenance.selectedChannels.push_back(c.channelLabel);
    }
    run.completedSnapshot = CompletedAnalysisSnapshot{spectrum};
    CompletedAnalysisRecipe recipe;
    recipe.recordingSnapshot = recording;
    run.completedRecipe = recipe;
    // Sealing comes last, after the snapshot and the recipe are in place, so that it is given the
    // complete run.
    return completed_snapshot_integrity::seal(run);
}

}  // namespace nevo::testing
