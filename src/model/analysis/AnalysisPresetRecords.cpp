#include "model/analysis/AnalysisPresetRecords.h"

#include <utility>

namespace nevo {

namespace {

constexpr std::array<std::pair<ResearchAnalysisKind, std::string_view>, 8> kKindTitles{{
    {ResearchAnalysisKind::powerSpectrum, "Power Spectral Analysis"},
    {ResearchAnalysisKind::spectrogram, "Spectrogram"},
    {ResearchAnalysisKind::timeDomain, "Time-Domain Signal Metrics"},
    {ResearchAnalysisKind::timeFrequency, "Time-Frequency Analysis"},
    {ResearchAnalysisKind::bandPowerTimeline, "Band Power Timeline"},
    {ResearchAnalysisKind::regionalBandPower, "Channel Group Band Power Comparison"},
    {ResearchAnalysisKind::aperiodicSpectralSlope, "Aperiodic / Spectral Slope Analysis"},
    {ResearchAnalysisKind::recordingOverview, "Recording Overview"},
}};

}  // namespace

std::string_view toRaw(ResearchAnalysisKind kind) {
    for (const auto& [k, title] : kKindTitles)
        if (k == kind) return title;
    return kKindTitles.front().second;
}

std::optional<ResearchAnalysisKind> parseResearchAnalysisKind(std::string_view raw) {
    for (const auto& [k, title] : kKindTitles)
        if (title == raw) return k;
    return std::nullopt;
}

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
    for (const auto& band : kPowerSpectrumFrequencyBands) preset.selectedBandNames.emplace_back(band.title);
    preset.chartPreference = "Compact research charts";
    preset.createdAt = at;
    preset.updatedAt = at;
    return preset;
}

}  // namespace nevo
