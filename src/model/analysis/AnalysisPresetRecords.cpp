/*
 * Builds the built-in power-spectrum preset and selects the excluded windows that overlap a given
 * time range. Both functions return new values and keep no state between calls.
 */
#include "model/analysis/AnalysisPresetRecords.h"

#include <utility>

namespace nevo {

AnalysisParameterPreset AnalysisParameterPreset::defaultWelch50(Timestamp at) {
    AnalysisParameterPreset preset;
    preset.id = Uuid::random();
    preset.name = "Default Welch 50%";
    preset.supportedAnalysisKinds = {ResearchAnalysisKind::powerSpectrum, ResearchAnalysisKind::timeFrequency,
                                     ResearchAnalysisKind::bandPowerTimeline,
                                     ResearchAnalysisKind::regionalBandPower,
                                     ResearchAnalysisKind::aperiodicSpectralSlope};
    preset.algorithm = PowerSpectrumAlgorithm::welch;
    preset.overlap = PowerSpectrumOverlapOption::fifty;
    preset.windowPresetName = "5 minutes";
    preset.displayMode = std::string(toRaw(PowerSpectrumDisplayMode::absolute));
    preset.windowTaper = "Hann";
    // Titles come from the shared band table, so a band added there is also selected in this
    // preset.
    for (const auto& band : kPowerSpectrumFrequencyBands) preset.selectedBandNames.emplace_back(band.title);
    preset.chartPreference = "Compact research charts";
    preset.createdAt = at;
    preset.updatedAt = at;
    return preset;
}

std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(
    const std::vector<ExcludedAnalysisWindow>& windows, double start, double duration) {
    std::vector<ExcludedAnalysisWindow> kept;
    // Windows that merely touch the range are dropped: with start 15, a window from 10 lasting 5
    // ends at 15, and 15 < 15 fails. A zero-length window strictly inside the range is kept.
    for (const auto& window : windows)
        if (start < window.startTime + window.duration && window.startTime < start + duration)
            kept.push_back(window);
    return kept;
}

}  // namespace nevo
