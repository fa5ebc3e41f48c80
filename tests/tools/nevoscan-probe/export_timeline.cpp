// The export kinds of the band power timeline, time-frequency, aperiodic slope, channel group and
// Recording Overview modules for `nevoscan-probe export`. Each computes its module's result over
// the window (every channel with a microvolt unit, Raw, default settings; the timelines cut as
// their pages do: 12 bins for the Band Power Timeline, 10 for Time-Frequency Analysis) and writes
// that kind:
//   band-power-timeline, time-frequency-analysis           the CSV and the JSON
//   band-power-timeline-bundle, time-frequency-analysis-bundle   the all-results folder (absolute)
//   aperiodic-spectral-slope                                the CSV and the JSON (fit 1 to 40 Hz)
//   aperiodic-spectral-slope-plot                           the PNG
//   aperiodic-spectral-slope-bundle                         the all-results folder
//   channel-group-band-power-comparison                     the CSV and the JSON: two groups (the
//                        first and the second half of the channels) in two windows (the halves
//                        of the window)
//   channel-group-band-power-bundle                         the all-results folder (absolute, linear)
//   recording-overview                                      the CSV, the PNG and the PDF (0.5-30 Hz)
//   recording-overview-bundle                               the all-results folder
#include <algorithm>
#include <optional>
#include <vector>

#include "ExportKinds.h"
#include "analysis/AperiodicRunner.h"
#include "analysis/ChannelGroupRunner.h"
#include "analysis/PowerSpectrumRunner.h"
#include "analysis/TimelineRunner.h"
#include "analysispages/BandPowerTimelineTexts.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "export/engine/AperiodicExports.h"
#include "export/engine/ChannelGroupExports.h"
#include "export/engine/OverviewExports.h"
#include "export/engine/TimelineExports.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace {

namespace engine = nevo::ResearchExportEngine;
using Artifacts = std::vector<nevo::ResearchExportArtifact>;

// Converts trace by trace so that one failing channel does not discard the rest. Later code must
// identify a channel by its channelIndex, since a dropped channel shifts the positions of those
// after it.
std::vector<nevo::SignalTrace> microvoltTraces(const probe::ExportInput& input) {
    std::vector<nevo::SignalTrace> out;
    for (const nevo::SignalTrace& raw : input.traces()) {
        try {
            out.push_back(nevo::normalizeTracesToMicrovolts({raw}).at(0));
        } catch (const nevo::ScientificSignalError&) {
            // Channels without a voltage unit are not analysed.
        }
    }
    return out;
}

// Records the full requested window. The channel group kinds use it as well, so their provenance
// names the whole window and not the two halves.
nevo::AnalysisProvenance provenanceFor(const probe::ExportInput& input, nevo::ResearchAnalysisKind module) {
    nevo::AnalysisProvenance p;
    p.appName = "EEG Nevoscan";
    p.recordingAnonymizedId = input.recording.anonymizedRecordingId;
    p.analysisModule = module;
    p.startTime = input.start;
    p.duration = input.duration;
    return p;
}

// The module decides the target bin count, so callers must pass the same module here and to the
// exporter. No cancel handle goes into this computation; in the timeline kinds it reaches only the
// CSV and bundle exports.
nevo::BandPowerTimelineAnalysis timeline(const probe::ExportInput& input, nevo::ResearchAnalysisKind module) {
    return nevo::TimelineRunner::compute(
        input.recording, microvoltTraces(input), std::nullopt, nevo::FilterSettings::defaults,
        nevo::analysispages::timeline::targetBinCount(module), nevo::PowerSpectrumOverlapOption::fifty,
        nevo::AnalysisDataSourceSnapshot::raw(), input.start, input.duration);
}

// Takes the traces and the window as parameters so that channelGroups() can analyse each half
// separately. The start and duration must describe the samples actually held in the traces. Where
// export_analysis.cpp passes the recording's montage preset, this call passes nullopt.
nevo::PowerSpectrumAnalysis spectrum(const probe::ExportInput& input,
                                     const std::vector<nevo::SignalTrace>& traces, double start,
                                     double duration) {
    return nevo::PowerSpectrumRunner::compute(
        input.recording, traces, std::nullopt, nevo::FilterSettings::defaults,
        nevo::PowerSpectrumAlgorithm::welch, nevo::PowerSpectrumOverlapOption::fifty,
        nevo::PowerSpectrumSegmentStrategy::balanced, nevo::AnalysisDataSourceSnapshot::raw(), start,
        duration);
}

// One analysis feeds both files, so their values agree and the timeline is computed once.
Artifacts writeTimeline(const probe::ExportInput& input, nevo::ResearchAnalysisKind module) {
    const auto analysis = timeline(input, module);
    return {engine::exportTimelineCSV(input.recording, analysis, module, input.cancel),
            engine::exportTimelineJSON(input.recording, analysis, module, provenanceFor(input, module))};
}

Artifacts writeTimelineBundle(const probe::ExportInput& input, nevo::ResearchAnalysisKind module) {
    return {engine::exportTimelineBundle(input.recording, timeline(input, module), module,
                                         nevo::PowerSpectrumDisplayMode::absolute,
                                         provenanceFor(input, module), input.cancel)};
}

// The traces are converted once and used twice: for the spectrum, and again as an argument of the
// slope computation. Both therefore work from the same set of channels.
nevo::AperiodicSpectralSlopeAnalysis aperiodic(const probe::ExportInput& input) {
    const auto traces = microvoltTraces(input);
    return nevo::AperiodicRunner::compute(input.recording,
                                          spectrum(input, traces, input.start, input.duration), traces, false,
                                          nevo::AnalysisDataSourceSnapshot::raw(), 1, 40);
}

// Cuts each trace into two halves, computes a spectrum per half, then splits the channels into two
// groups and hands both to the runner. A 60 s window starting at 10 s gives windows starting at 10
// s and 40 s, each 30 s long.
nevo::RegionalBandPowerAnalysis channelGroups(const probe::ExportInput& input) {
    const auto traces = microvoltTraces(input);
    std::vector<nevo::RegionalWindowSpectrum> windows;
    const double half = input.duration / 2;
    for (int w = 0; w < 2; ++w) {
        const double start = input.start + w * half;
        std::vector<nevo::SignalTrace> part;
        for (const auto& trace : traces) {
            nevo::SignalTrace t = trace;
            // Offsets count from the trace's first sample, so the traces are expected to begin at
            // input.start. Both casts round down: 5 s at 125 Hz gives a half of 312.5 samples, so
            // from is 0 and then 312, count is 312, and the last of the 625 samples falls in
            // neither half.
            const auto from = static_cast<std::size_t>(w * half * trace.sampleRate);
            const auto count = static_cast<std::size_t>(half * trace.sampleRate);
            // A trace too short to reach this half is left out of it, so the two windows can hold
            // different channels. The test also keeps the begin iterator below from passing the
            // end of the samples, and it drops an empty trace in the first half, where from is 0.
            if (from >= t.samples.size()) continue;
            // Reads from the untouched original and not from t, because assigning a vector from
            // its own iterators is not allowed. The minimum shortens the piece when the trace ends
            // before from + count.
            t.samples.assign(trace.samples.begin() + static_cast<std::ptrdiff_t>(from),
                             trace.samples.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(trace.samples.size(), from + count)));
            // Uses the rounded sample offset, so the time belongs to the sample really kept: 312
            // samples at 125 Hz is 2.496 s, while the requested start set below stays at the
            // nominal 2.5 s.
            t.startTime = trace.startTime + static_cast<double>(from) / trace.sampleRate;
            // The sample index, where there is one, moves by the same rounded offset as the start
            // time, which keeps the two in agreement.
            if (t.firstSampleIndex) *t.firstSampleIndex += static_cast<std::int64_t>(from);
            // The copied value belongs to the uncut trace, so it is cleared instead of being
            // carried along with the shortened samples.
            t.pieces.reset();
            t.requestedStartTime = start;
            t.requestedEndTime = start + half;
            part.push_back(std::move(t));
        }
        nevo::RegionalWindowSpectrum window;
        window.id = nevo::Uuid::random();
        window.label = w == 0 ? "First half" : "Second half";
        window.startTime = start;
        window.duration = half;
        window.analysis = spectrum(input, part, start, half);
        // The first kept trace supplies the count for the window, and the check avoids calling
        // front() on an empty list.
        window.validSampleCount = part.empty() ? 0 : static_cast<std::int64_t>(part.front().samples.size());
        // These copies keep the per-channel fields but drop the samples, so the window does not
        // carry the signal data along. The clearing happens on a copy, after the spectrum has been
        // computed from part.
        std::vector<nevo::SignalTrace> units = part;
        for (auto& t : units) t.samples.clear();
        window.unitTraces = std::move(units);
        windows.push_back(std::move(window));
    }
    std::vector<nevo::RegionDefinition> groups(2);
    // Rounding up puts the middle channel of an odd count in the first group: 19 traces split into
    // 10 and 9, and a single trace leaves the second group empty. The split runs over all
    // converted traces, including one that was too short for the second half.
    for (std::size_t i = 0; i < traces.size(); ++i)
        groups[i < (traces.size() + 1) / 2 ? 0 : 1].channelIndexes.push_back(traces[i].channelIndex);
    groups[0].id = nevo::Uuid::random();
    groups[0].name = "Group A";
    groups[1].id = nevo::Uuid::random();
    groups[1].name = "Group B";
    return nevo::ChannelGroupRunner::compute(
        input.recording, windows, groups, {}, nevo::FilterSettings::defaults,
        nevo::PowerSpectrumOverlapOption::fifty, std::nullopt, nevo::AnalysisDataSourceSnapshot::raw());
}

// Hands the stored file to a streamed computation instead of using input.traces(), so
// microvoltTraces() does not filter its channels and the selection is made here from the header.
nevo::RecordingOverviewAnalysis overview(const probe::ExportInput& input) {
    nevo::RecordingOverviewComputation::StreamedRequest request;
    std::optional<double> rate;
    for (const auto& c : input.header.channels) {
        // Leaves out annotation and trigger channels, invalid calibrations, units without a
        // microvolt scale and channels with no samples per record. A trigger flag that is not set
        // counts as not being a trigger channel.
        if (c.isAnnotationChannel || !c.hasValidCalibration() || c.isTriggerStatusChannel.value_or(false) ||
            !nevo::microvoltScale(c.physicalDimension) || c.samplesPerDataRecord < 1)
            continue;
        // The first channel that passes fixes the rate, and later ones join only if theirs is
        // exactly equal. With rates of 256, 256 and 100 Hz the third is left out; were the 100 Hz
        // channel first, it alone would be read. Channel order in the header therefore matters.
        if (!rate) rate = c.sampleRate;
        if (c.sampleRate == *rate) request.readChannelIndexes.push_back(c.index);
    }
    // Every channel read is also analysed, so this copies the list just built and must come after
    // the loop. If no channel passed, both lists are empty.
    request.analysedChannelIndexes = {request.readChannelIndexes.begin(), request.readChannelIndexes.end()};
    request.filterSettings = nevo::FilterSettings::defaults;
    request.startTime = input.start;
    request.duration = input.duration;
    request.lowFrequencyHz = 0.5;
    request.highFrequencyHz = 30;
    return nevo::RecordingOverviewComputation::computeStreamed(input.header, input.recording,
                                                               input.storedFile, request, {}, input.cancel)
        .analysis;
}

// A row's writer takes only the input, so the lambda supplies the module that writeTimeline needs.
// The four timeline rows differ in that module and in whether they call the file or the bundle
// writer.
const probe::ExportKindRow timelineRow("band-power-timeline", [](const probe::ExportInput& input) {
    return writeTimeline(input, nevo::ResearchAnalysisKind::bandPowerTimeline);
});
const probe::ExportKindRow timeFrequencyRow("time-frequency-analysis", [](const probe::ExportInput& input) {
    return writeTimeline(input, nevo::ResearchAnalysisKind::timeFrequency);
});
const probe::ExportKindRow timelineBundleRow("band-power-timeline-bundle",
                                             [](const probe::ExportInput& input) {
                                                 return writeTimelineBundle(
                                                     input, nevo::ResearchAnalysisKind::bandPowerTimeline);
                                             });
const probe::ExportKindRow timeFrequencyBundleRow("time-frequency-analysis-bundle",
                                                  [](const probe::ExportInput& input) {
                                                      return writeTimelineBundle(
                                                          input, nevo::ResearchAnalysisKind::timeFrequency);
                                                  });
// The explicit return type is required: a lambda cannot deduce its type from a returned braced
// list. The timeline rows above do without it because they return the result of a function call.
const probe::ExportKindRow aperiodicRow(
    "aperiodic-spectral-slope", [](const probe::ExportInput& input) -> Artifacts {
        const auto analysis = aperiodic(input);
        return {engine::exportAperiodicSpectralSlopeCSV(input.recording, analysis),
                engine::exportAperiodicSpectralSlopeJSON(
                    input.recording, analysis,
                    provenanceFor(input, nevo::ResearchAnalysisKind::aperiodicSpectralSlope))};
    });
const probe::ExportKindRow aperiodicPlotRow("aperiodic-spectral-slope-plot",
                                            [](const probe::ExportInput& input) -> Artifacts {
                                                return {engine::exportAperiodicSpectralSlopePNG(
                                                    input.recording, aperiodic(input))};
                                            });
// Runs the slope analysis anew, since no result is shared between kinds; exporting the files, the
// plot and the bundle computes it three times.
const probe::ExportKindRow aperiodicBundleRow(
    "aperiodic-spectral-slope-bundle", [](const probe::ExportInput& input) -> Artifacts {
        return {engine::exportAperiodicSpectralSlopeBundle(
            input.recording, aperiodic(input),
            provenanceFor(input, nevo::ResearchAnalysisKind::aperiodicSpectralSlope))};
    });
// The analysis is computed once for both files, which also keeps them consistent in the window and
// group ids, because channelGroups() draws new random ids on each call.
const probe::ExportKindRow channelGroupRow(
    "channel-group-band-power-comparison", [](const probe::ExportInput& input) -> Artifacts {
        const auto analysis = channelGroups(input);
        return {engine::exportChannelGroupBandPowerCSV(input.recording, analysis),
                engine::exportChannelGroupBandPowerJSON(
                    input.recording, analysis,
                    provenanceFor(input, nevo::ResearchAnalysisKind::regionalBandPower))};
    });
const probe::ExportKindRow channelGroupBundleRow(
    "channel-group-band-power-bundle", [](const probe::ExportInput& input) -> Artifacts {
        return {engine::exportChannelGroupBandPowerBundle(
            input.recording, channelGroups(input),
            provenanceFor(input, nevo::ResearchAnalysisKind::regionalBandPower),
            nevo::PowerSpectrumDisplayMode::absolute, false)};
    });
// Three artifacts come from one analysis: the CSV, then the same figure as PNG and as PDF. The two
// figure calls differ only in the format, so their remaining arguments should be changed together.
const probe::ExportKindRow overviewRow(
    "recording-overview", [](const probe::ExportInput& input) -> Artifacts {
        const auto analysis = overview(input);
        return {engine::exportRecordingOverviewCSV(input.recording, analysis, input.cancel),
                engine::exportRecordingOverviewFigure(input.recording, analysis,
                                                      nevo::figures::FigureFormat::png, false, true),
                engine::exportRecordingOverviewFigure(input.recording, analysis,
                                                      nevo::figures::FigureFormat::pdf, false, true)};
    });
const probe::ExportKindRow overviewBundleRow(
    "recording-overview-bundle", [](const probe::ExportInput& input) -> Artifacts {
        return {engine::exportRecordingOverviewBundle(
            input.recording, overview(input),
            provenanceFor(input, nevo::ResearchAnalysisKind::recordingOverview), false, true, input.cancel)};
    });

}  // namespace
