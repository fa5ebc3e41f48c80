#pragma once

// The result of the Aperiodic / Spectral Slope Analysis module: per channel a straight line
// fitted to the power spectrum on log-log axes over a chosen range, its fit quality, the fitted
// points with their residuals and the residual peaks above the line. A saved result is never
// edited.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/trace/PSDUnitMetadata.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// The result warning of a fit range that asks for a knee: the fit is always without one.
inline constexpr std::string_view kAperiodicKneeModelWarning =
    "Knee model is recorded in parameters; this MVP uses fixed no-knee log-log linear fitting.";

struct AperiodicFitRange {
    double lowerHz = 0;
    double upperHz = 0;
    bool usesKneeModel = false;  // recorded only

    bool operator==(const AperiodicFitRange&) const = default;
};

struct AperiodicFitPoint {
    double frequency = 0;     // Hz
    double logPSD = 0;        // log10 of the PSD
    double fittedLogPSD = 0;  // the fitted line at this frequency
    double residual = 0;      // logPSD - fittedLogPSD

    bool operator==(const AperiodicFitPoint&) const = default;
};

struct AperiodicResidualPeak {
    double frequency = 0;  // Hz
    double amplitude = 0;  // residual at the peak, log10 units

    // "10.0-0.25"
    std::string id() const;

    bool operator==(const AperiodicResidualPeak&) const = default;
};

struct AperiodicChannelResult {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double slope = 0;             // of log10 PSD against log10 frequency
    double spectralExponent = 0;  // -slope
    double offset = 0;            // the line at log10 frequency 0
    std::optional<double> knee;   // absent for the straight-line fit
    double rSquared = 0;
    double rmse = 0;
    std::vector<AperiodicFitPoint> fitPoints;  // ascending frequency
    std::vector<AperiodicResidualPeak> residualPeaks;
    std::vector<std::string> warnings;
    std::optional<std::string> derivedChannelID;
    std::optional<AnalysisChannelMetadata> signalMetadata;  // absent in older results

    std::string id() const { return analysisChannelResultID(derivedChannelID, channelIndex); }

    bool operator==(const AperiodicChannelResult&) const = default;
};

struct AperiodicAnalysisParameters {
    std::string recordingLabel;
    std::vector<std::string> selectedChannelLabels;
    double startTime = 0;
    double duration = 0;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    // Construction defaults only; a document without these keys reads them as absent.
    std::optional<AnalysisDataSourceSnapshot> dataSource = AnalysisDataSourceSnapshot::raw();
    std::optional<PSDUnitMetadata> psdUnitMetadata = PSDUnitMetadata::legacyFallback();
    std::string algorithm;  // free text: "Welch PSD + no-knee log-log linear aperiodic fit"
    std::string overlapSummary;
    std::string windowTaperSummary;
    std::string fftLengthSummary;
    std::string frequencyResolutionSummary;
    AperiodicFitRange fitRange;

    bool operator==(const AperiodicAnalysisParameters&) const = default;
};

struct AperiodicSpectralSlopeAnalysis {
    Uuid id;
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    AperiodicAnalysisParameters parameters;
    std::vector<AperiodicChannelResult> channelResults;  // in analysis order
    std::vector<std::string> warnings;
    std::string disclaimer;

    bool operator==(const AperiodicSpectralSlopeAnalysis&) const = default;
};

void toJson(json::Json& out, const AperiodicFitRange& value);
void fromJson(const json::Json& in, AperiodicFitRange& value);
void toJson(json::Json& out, const AperiodicFitPoint& value);
void fromJson(const json::Json& in, AperiodicFitPoint& value);
void toJson(json::Json& out, const AperiodicResidualPeak& value);
void fromJson(const json::Json& in, AperiodicResidualPeak& value);
void toJson(json::Json& out, const AperiodicChannelResult& value);
void fromJson(const json::Json& in, AperiodicChannelResult& value);
void toJson(json::Json& out, const AperiodicAnalysisParameters& value);
void fromJson(const json::Json& in, AperiodicAnalysisParameters& value);
void toJson(json::Json& out, const AperiodicSpectralSlopeAnalysis& value);
void fromJson(const json::Json& in, AperiodicSpectralSlopeAnalysis& value);

}  // namespace nevo
