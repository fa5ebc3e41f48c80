#pragma once

// Three small records of the research workspace: the kind of analysis a run, a provenance
// record or a preset refers to; a named set of power-spectrum settings (with the one built-in
// preset); and a time range of a recording that the user keeps out of analyses.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// Stored by its title. Reading also accepts the older titles of the channel-group comparison,
// "Structural Band Power Comparison" and "Regional Band Power Comparison", and writes them back
// under the current title.
enum class ResearchAnalysisKind {
    powerSpectrum,           // "Power Spectral Analysis"
    spectrogram,             // "Spectrogram"
    timeDomain,              // "Time-Domain Signal Metrics"
    timeFrequency,           // "Time-Frequency Analysis"
    bandPowerTimeline,       // "Band Power Timeline"
    regionalBandPower,       // "Channel Group Band Power Comparison"
    aperiodicSpectralSlope,  // "Aperiodic / Spectral Slope Analysis"
    recordingOverview,       // "Recording Overview"
};

NEVO_ENUM_TABLE(ResearchAnalysisKind, {ResearchAnalysisKind::powerSpectrum, "Power Spectral Analysis"},
                {ResearchAnalysisKind::spectrogram, "Spectrogram"},
                {ResearchAnalysisKind::timeDomain, "Time-Domain Signal Metrics"},
                {ResearchAnalysisKind::timeFrequency, "Time-Frequency Analysis"},
                {ResearchAnalysisKind::bandPowerTimeline, "Band Power Timeline"},
                {ResearchAnalysisKind::regionalBandPower, "Channel Group Band Power Comparison"},
                {ResearchAnalysisKind::aperiodicSpectralSlope, "Aperiodic / Spectral Slope Analysis"},
                {ResearchAnalysisKind::recordingOverview, "Recording Overview"});
inline constexpr auto kAllResearchAnalysisKinds = enums::allCases<ResearchAnalysisKind>();

// The title, which is also the kind's identity.
inline std::string_view toRaw(ResearchAnalysisKind kind) {
    return enums::toRaw(kind);
}
// The eight titles only (no older titles).
inline std::optional<ResearchAnalysisKind> parseResearchAnalysisKind(std::string_view raw) {
    return enums::parse<ResearchAnalysisKind>(raw);
}
// Reading fails with "Unknown research analysis kind " followed by the text read.
void toJson(json::Json& out, const ResearchAnalysisKind& value);
void fromJson(const json::Json& in, ResearchAnalysisKind& value);

// A named set of power-spectrum settings that analysis pages apply and save.
struct AnalysisParameterPreset {
    Uuid id;
    std::string name;
    std::vector<ResearchAnalysisKind> supportedAnalysisKinds;
    PowerSpectrumAlgorithm algorithm = PowerSpectrumAlgorithm::welch;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    std::string windowPresetName;  // an analysis window choice's raw text, e.g. "5 minutes"
    std::string displayMode;       // "Absolute" or "Relative"; free text as stored
    std::optional<std::int64_t> welchSegmentLengthSamples;  // absent: automatic
    std::optional<std::int64_t> fftLengthSamples;           // absent: automatic
    std::string windowTaper;
    std::vector<std::string> selectedBandNames;  // band titles
    std::string chartPreference;
    Timestamp createdAt;
    Timestamp updatedAt;

    // The built-in "Default Welch 50%", with a new identifier at each call.
    static AnalysisParameterPreset defaultWelch50(Timestamp at);

    bool operator==(const AnalysisParameterPreset&) const = default;
};

// A time range of one recording kept out of analyses.
struct ExcludedAnalysisWindow {
    Uuid id;
    Uuid recordingId;
    std::string title;
    std::string note;      // may be empty
    double startTime = 0;  // seconds on the recording's time axis
    double duration = 0;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const ExcludedAnalysisWindow&) const = default;
};

// The windows that overlap the half-open range [start, start + duration): start < window end and
// window start < start + duration, both strict; in their given order.
std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(
    const std::vector<ExcludedAnalysisWindow>& windows, double start, double duration);

void toJson(json::Json& out, const AnalysisParameterPreset& value);
void fromJson(const json::Json& in, AnalysisParameterPreset& value);
void toJson(json::Json& out, const ExcludedAnalysisWindow& value);
void fromJson(const json::Json& in, ExcludedAnalysisWindow& value);

}  // namespace nevo
