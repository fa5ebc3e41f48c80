#pragma once

// The provenance record of every completed analysis result, one builder per result type, and the
// operations they share: the reference-validation fingerprint, the application version text and
// the FNV-1a fingerprint of bytes.
//
// The reference-validation report is read only from the application's data folder the caller
// names, never from a folder chosen by the working directory or the environment: a regular file
// (no symbolic link) of at most kValidationReportMaxBytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"

namespace nevo::provenance {

inline constexpr std::string_view kAppName = "EEG Nevoscan";
inline constexpr std::string_view kOriginalHeadersState =
    "Original file headers replaced with anonymised app metadata.";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";
inline constexpr std::string_view kDSPImplementationVersion =
    "Local FFT/Welch PSD path on the FFTW3 vector DSP library (deterministic cached plans), with a "
    "deterministic "
    "fallback in EEG Nevoscan's own spectral code.";
// Below the application's data folder.
inline constexpr std::string_view kValidationReportPath =
    "DerivedValidationReports/PSDReferenceValidation.json";
inline constexpr std::int64_t kValidationReportMaxBytes = 16 * 1024 * 1024;

struct ValidationFingerprint {
    std::optional<std::string> fingerprint;
    std::optional<Timestamp> timestamp;

    bool operator==(const ValidationFingerprint&) const = default;
};

// FNV-1a, 64-bit, as 16 lower-case hexadecimal digits ("af63dc4c8601ec8c" for "a").
std::string fnv1a64Hex(std::string_view bytes);
// "<short> (<build>)": the application's version and build number (build "1" when the build has
// none) where they are absent.
std::string appVersionString(const std::optional<std::string>& shortVersion = std::nullopt,
                             const std::optional<std::string>& build = std::nullopt);
// The fingerprint and modification time of the report under `appDataFolder`; both absent without
// a folder, without the file, or when it is not a regular file within the size cap.
ValidationFingerprint psdReferenceValidationFingerprint(
    const std::optional<std::filesystem::path>& appDataFolder);
// The six band texts: "Infraslow: 0.016-0.1 Hz", "Delta: 0.5-4 Hz", ... "Gamma: 30-80 Hz".
std::vector<std::string> bandDefinitionTexts();

// Where a builder looks for the reference-validation report (nothing: it finds none).
struct ProvenanceOptions {
    std::optional<std::filesystem::path> appDataFolder;
    std::optional<std::string> shortVersion;
    std::optional<std::string> build;
};

AnalysisProvenance forPowerSpectrum(const Recording& recording, const PowerSpectrumAnalysis& analysis,
                                    const AnalysisParameterPreset* preset,
                                    const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                    const ProvenanceOptions& options = {});
AnalysisProvenance forTimeDomain(const Recording& recording, const TimeDomainAnalysis& analysis,
                                 const AnalysisParameterPreset* preset,
                                 const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                 const ProvenanceOptions& options = {});
AnalysisProvenance forBandPowerTimeline(const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                                        ResearchAnalysisKind module, const AnalysisParameterPreset* preset,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options = {});
AnalysisProvenance forRegionalBandPower(const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                                        const AnalysisParameterPreset* preset,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options = {});
AnalysisProvenance forAperiodicSlope(const Recording& recording,
                                     const AperiodicSpectralSlopeAnalysis& analysis,
                                     const AnalysisParameterPreset* preset,
                                     const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                     const ProvenanceOptions& options = {});
// The analysed channels, the STFT algorithm with its integrity version, the requested overlap with
// the hop used, and the distinct FFT lengths of the channel results ("256, 512"; empty when none
// has one). The spectrogram has no parameter presets.
AnalysisProvenance forSpectrogram(const Recording& recording, const SpectrogramAnalysis& analysis,
                                  const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                  const ProvenanceOptions& options = {});
AnalysisProvenance forRecordingOverview(const Recording& recording, const RecordingOverviewAnalysis& analysis,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options = {});

}  // namespace nevo::provenance
