/*
 * Runs the single-channel fit over each channel of a finished spectrum and packs the results with
 * a record of how that spectrum was made. Warnings from the spectrum, the knee request and the
 * fits gather in one list, which is reduced to distinct texts at the end. Most parameters are
 * copied from the spectrum, since its settings are the ones the fitted powers came from.
 */
#include "analysis/AperiodicRunner.h"

#include <string>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "analysis/AperiodicFit.h"
#include "analysis/PowerSpectrumRunner.h"
#include "model/analysis/RegionalBandPowerRecords.h"

namespace nevo::AperiodicRunner {

AperiodicSpectralSlopeAnalysis compute(const Recording& recording, const PowerSpectrumAnalysis& spectrum,
                                       const std::vector<SignalTrace>& traces, bool usesKneeModel,
                                       const AnalysisDataSourceSnapshot& dataSource, double lowerHz,
                                       double upperHz) {
    std::vector<std::string> warnings;
    for (const std::string& w : spectrum.warnings)
        if (!isInfraslowDCCouplingWarning(w)) warnings.push_back(w);
    if (usesKneeModel) warnings.emplace_back(kAperiodicKneeModelWarning);

    AperiodicSpectralSlopeAnalysis a;
    for (const PowerSpectrumChannelResult& channel : spectrum.channelResults) {
        AperiodicChannelOutcome outcome = fitAperiodicChannel(channel, lowerHz, upperHz);
        // The list holds the refusal reason or the fit's own warnings, and the channel label keeps
        // the same sentence from two channels apart.
        for (const std::string& w : outcome.warnings) warnings.push_back(channel.channelLabel + ": " + w);
        // A refused channel leaves no placeholder, so positions in this list can differ from those
        // in the spectrum.
        if (outcome.result) a.channelResults.push_back(std::move(*outcome.result));
    }

    a.id = Uuid::random();
    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    const PowerSpectrumAnalysisParameters& sp = spectrum.parameters;
    AperiodicAnalysisParameters& p = a.parameters;
    p.recordingLabel = recordingAnalysisLabel(recording);
    p.selectedChannelLabels = sp.selectedChannelLabels;
    p.startTime = sp.startTime;
    p.duration = sp.duration;
    p.sampleRateSummary = sp.sampleRateSummary;
    p.montageReferenceState = sp.montageReferenceState;
    p.filterDownsampleState = sp.filterDownsampleState;
    p.dataSource = dataSource;
    p.psdUnitMetadata = sp.psdUnitMetadata ? *sp.psdUnitMetadata : PSDUnitMetadata::fromTraces(traces);
    p.algorithm = std::string(kAlgorithm);
    p.overlapSummary = sp.overlapSummary;
    p.windowTaperSummary = sp.windowTaperSummary;
    p.fftLengthSummary = sp.fftLengthSummary;
    p.frequencyResolutionSummary = sp.frequencyResolutionSummary;
    p.fitRange = {lowerHz, upperHz, usesKneeModel};
    a.warnings = uniquedStrings(warnings);
    a.disclaimer = std::string(PowerSpectrumRunner::kDisclaimer);
    return a;
}

}  // namespace nevo::AperiodicRunner
