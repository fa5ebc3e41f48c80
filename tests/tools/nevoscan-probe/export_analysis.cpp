// The analysis kinds of `nevoscan-probe export`: each runs its analysis over the window (every
// signal channel in microvolts, Raw, default filter settings, the recording's own montage) and
// writes the exports of that kind. A kind shared by a CSV and a JSON file writes both.
#include <vector>

#include "ExportKinds.h"
#include "analysis/PowerSpectrumRunner.h"
#include "analysis/Spectrogram.h"
#include "analysis/TimeDomainMetrics.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/SpectrogramExports.h"
#include "export/engine/TimeDomainExports.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace {

namespace engine = nevo::ResearchExportEngine;
using Artifacts = std::vector<nevo::ResearchExportArtifact>;

// The window's traces that have a microvolt factor, converted to microvolts.
std::vector<nevo::SignalTrace> microvoltTraces(const probe::ExportInput& input) {
    // Each trace is converted in its own call, so a channel that makes the conversion throw
    // ScientificSignalError is dropped alone and the others survive. The result can therefore be
    // shorter than the input, or empty, and a position in it is not a channel index.
    std::vector<nevo::SignalTrace> out;
    for (const nevo::SignalTrace& trace : input.traces()) {
        try {
            out.push_back(nevo::normalizeTracesToMicrovolts({trace}).at(0));
        } catch (const nevo::ScientificSignalError&) {
        }
    }
    return out;
}

// Takes start and duration from the same input fields that the compute helpers below pass on, so
// the record written to a JSON file or bundle describes the window that was analysed. The caller
// must pass the kind matching its analysis, because nothing here checks it.
nevo::AnalysisProvenance provenance(const probe::ExportInput& input, nevo::ResearchAnalysisKind kind) {
    nevo::AnalysisProvenance p;
    p.appName = "EEG Nevoscan";
    p.recordingAnonymizedId = input.recording.anonymizedRecordingId;
    p.analysisModule = kind;
    p.startTime = input.start;
    p.duration = input.duration;
    return p;
}

// Runs the whole analysis again on each call, conversion to microvolts included. A writer that
// needs the result for several artifacts should hold it in a local, as writePowerSpectrum does.
nevo::PowerSpectrumAnalysis spectrum(const probe::ExportInput& input) {
    return nevo::PowerSpectrumRunner::compute(
        input.recording, microvoltTraces(input), input.recording.montagePreset,
        nevo::FilterSettings::defaults, nevo::PowerSpectrumAlgorithm::welch,
        nevo::PowerSpectrumOverlapOption::fifty, nevo::PowerSpectrumSegmentStrategy::balanced,
        nevo::AnalysisDataSourceSnapshot::raw(), input.start, input.duration, {}, input.cancel);
}

// Follows the same pattern as spectrum(): freshly converted traces, the recording's own montage
// preset and the input's cancel handle, with no result kept between calls.
nevo::TimeDomainAnalysis timeDomain(const probe::ExportInput& input) {
    return nevo::TimeDomainMetrics::compute(input.recording, microvoltTraces(input),
                                            input.recording.montagePreset, nevo::FilterSettings::defaults,
                                            nevo::AnalysisDataSourceSnapshot::raw(), input.start,
                                            input.duration, input.cancel);
}

// The window travels inside the request here instead of as separate arguments. Request fields
// other than the start and duration keep the values a default-constructed request has.
nevo::SpectrogramAnalysis spectrogram(const probe::ExportInput& input) {
    nevo::SpectrogramRequest request;
    request.startTime = input.start;
    request.duration = input.duration;
    return nevo::computeSpectrogram(input.recording, microvoltTraces(input), input.recording.montagePreset,
                                    nevo::FilterSettings::defaults, request, input.cancel);
}

// Both files are built from one analysis, so the CSV and the JSON hold the same results and the
// computation runs once. The CSV comes first in the returned list.
Artifacts writePowerSpectrum(const probe::ExportInput& input) {
    const nevo::PowerSpectrumAnalysis a = spectrum(input);
    return {engine::exportPowerSpectrumCSV(input.recording, a),
            engine::exportPowerSpectrumJSON(input.recording, a,
                                            provenance(input, nevo::ResearchAnalysisKind::powerSpectrum))};
}

Artifacts writePowerSpectrumPlot(const probe::ExportInput& input) {
    return {engine::exportPowerSpectrumPlotPNG(input.recording, spectrum(input))};
}

// The exporter may yield no picture, in which case the list stays empty. A caller has to accept
// zero artifacts from this kind as a normal return.
Artifacts writeScalpTopography(const probe::ExportInput& input) {
    Artifacts out;
    if (auto artifact = engine::exportScalpTopographyPNG(input.recording, spectrum(input)))
        out.push_back(*artifact);
    return out;
}

// Computes once and shares the result, as writePowerSpectrum does. Only the JSON takes the
// provenance record.
Artifacts writeTimeDomain(const probe::ExportInput& input) {
    const nevo::TimeDomainAnalysis a = timeDomain(input);
    return {engine::exportTimeDomainCSV(input.recording, a),
            engine::exportTimeDomainJSON(input.recording, a,
                                         provenance(input, nevo::ResearchAnalysisKind::timeDomain))};
}

Artifacts writeTimeDomainPlot(const probe::ExportInput& input) {
    return {engine::exportTimeDomainPNG(input.recording, timeDomain(input))};
}

Artifacts writeTimeDomainBundle(const probe::ExportInput& input) {
    return {engine::exportTimeDomainBundle(input.recording, timeDomain(input),
                                           provenance(input, nevo::ResearchAnalysisKind::timeDomain))};
}

// The cancel handle reaches the computation and the CSV export, but the PNG export is not given
// it, so the drawing step gets no cancel request from here.
Artifacts writeSpectrogram(const probe::ExportInput& input) {
    const nevo::SpectrogramAnalysis a = spectrogram(input);
    return {engine::exportSpectrogramCSV(input.recording, a, input.cancel),
            engine::exportSpectrogramPNG(input.recording, a)};
}

Artifacts writeSpectrogramBundle(const probe::ExportInput& input) {
    return {engine::exportSpectrogramBundle(input.recording, spectrogram(input), input.cancel)};
}

// Nothing else here names these objects, so their effect lies in being constructed during static
// initialization, each pairing a kind name with its writer. Only the function is handed over at
// that point; no analysis runs while the rows are built.
const probe::ExportKindRow powerSpectrumRow("research-power-spectrum", writePowerSpectrum);
const probe::ExportKindRow powerSpectrumPlotRow("research-power-spectrum-plot", writePowerSpectrumPlot);
const probe::ExportKindRow scalpTopographyRow("scalp-topography", writeScalpTopography);
const probe::ExportKindRow timeDomainRow("time-domain-signal-metrics", writeTimeDomain);
const probe::ExportKindRow timeDomainPlotRow("time-domain-signal-metrics-plot", writeTimeDomainPlot);
const probe::ExportKindRow timeDomainBundleRow("time-domain-signal-metrics-bundle", writeTimeDomainBundle);
const probe::ExportKindRow spectrogramRow("spectrogram", writeSpectrogram);
const probe::ExportKindRow spectrogramBundleRow("spectrogram-bundle", writeSpectrogramBundle);

}  // namespace
