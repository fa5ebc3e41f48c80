#pragma once

// The vocabulary of the analysis modules as the launcher, the hub and the module pages use it:
// the eight modules with their titles, symbols and capability lines, the hub's four categories
// and its catalogue of research questions, the sections of a module page and the views of the
// power spectrum module. Raw texts are parsed back by exact match only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "model/analysis/AnalysisPresetRecords.h"

namespace nevo::analysispages {

enum class ResearchAnalysisModule {
    powerSpectrum,
    timeDomain,
    timeFrequency,
    spectrogram,
    bandPowerTimeline,
    regionalBandPower,
    aperiodicSpectralSlope,
    recordingOverview,
};
NEVO_ENUM_TEXTS(ResearchAnalysisModule, {ResearchAnalysisModule::powerSpectrum, "Power Spectral Analysis"},
                {ResearchAnalysisModule::timeDomain, "Time-Domain Signal Metrics"},
                {ResearchAnalysisModule::timeFrequency, "Time-Frequency Analysis"},
                {ResearchAnalysisModule::spectrogram, "Spectrogram"},
                {ResearchAnalysisModule::bandPowerTimeline, "Band Power Timeline"},
                {ResearchAnalysisModule::regionalBandPower, "Channel Group Band Power Comparison"},
                {ResearchAnalysisModule::aperiodicSpectralSlope, "Aperiodic / Spectral Slope Analysis"},
                {ResearchAnalysisModule::recordingOverview, "Recording Overview"});
inline constexpr auto kAllResearchAnalysisModules = enums::allCases<ResearchAnalysisModule>();

// The title is the raw value.
inline std::string_view moduleTitle(ResearchAnalysisModule module) {
    return toRaw(module);
}
// The symbol name: "chart.xyaxis.line", "waveform.path", ...
std::string_view moduleSystemImage(ResearchAnalysisModule module);
// One line on what the module computes (pointer wording for the Recording Overview).
std::string_view moduleCapabilitySummary(ResearchAnalysisModule module);
// The kind a saved run and its provenance record, and back.
ResearchAnalysisKind researchAnalysisKind(ResearchAnalysisModule module);
ResearchAnalysisModule researchAnalysisModule(ResearchAnalysisKind kind);

enum class AnalysisHubCategory {
    frequencyContent,
    signalChangeOverTime,
    compareWindowsOrGroups,
    exploratorySpectralModel,
};
NEVO_ENUM_TEXTS(AnalysisHubCategory, {AnalysisHubCategory::frequencyContent, "Frequency Content"},
                {AnalysisHubCategory::signalChangeOverTime, "Signal & Change Over Time"},
                {AnalysisHubCategory::compareWindowsOrGroups, "Compare Windows or Channel Groups"},
                {AnalysisHubCategory::exploratorySpectralModel, "Exploratory Spectral Model"});
inline constexpr auto kAllAnalysisHubCategories = enums::allCases<AnalysisHubCategory>();
// The written-out title spoken by assistive technologies ("Signal and Change Over Time").
std::string_view spokenTitle(AnalysisHubCategory category);

struct AnalysisHubItem {
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;
    AnalysisHubCategory category = AnalysisHubCategory::frequencyContent;
    std::string researchQuestion;
    std::string resultSummary;

    std::string_view id() const { return toRaw(module); }
    bool operator==(const AnalysisHubItem&) const = default;

    // The catalogue: eight entries, grouped by category in hub order.
    static const std::vector<AnalysisHubItem>& all();
    static std::vector<AnalysisHubItem> items(AnalysisHubCategory category);
    static std::optional<AnalysisHubItem> item(ResearchAnalysisModule module);
};

// The sections of a module page.
enum class AnalysisDetailSegment { controls, figures, tablesExport };
NEVO_ENUM_TEXTS(AnalysisDetailSegment, {AnalysisDetailSegment::controls, "Controls"},
                {AnalysisDetailSegment::figures, "Figures"},
                {AnalysisDetailSegment::tablesExport, "Tables & Export"});

// The five views of the power spectrum module.
enum class PowerSpectrumSubanalysis {
    fullSpectrum,
    bandPowerBreakdown,
    peakFrequency,
    bandRatio,
    scalpTopography
};
NEVO_ENUM_TEXTS(PowerSpectrumSubanalysis, {PowerSpectrumSubanalysis::fullSpectrum, "Full Spectrum Overview"},
                {PowerSpectrumSubanalysis::bandPowerBreakdown, "Band Power Breakdown"},
                {PowerSpectrumSubanalysis::peakFrequency, "Peak Frequency Rhythm"},
                {PowerSpectrumSubanalysis::bandRatio, "Band Ratio Analysis"},
                {PowerSpectrumSubanalysis::scalpTopography, "Scalp Topography"});

}  // namespace nevo::analysispages
