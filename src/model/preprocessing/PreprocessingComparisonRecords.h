#pragma once

// What a preprocessing preview shows of one preparation: a few channels drawn before and after,
// their spectra before and after, and how each band's power changed. Older saved ICA and ASR
// results hold the same summary, so it reads and writes without loss.

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

struct TracePreviewPoint {
    std::string channelLabel;
    double timeSeconds = 0;
    double value = 0;
    std::optional<std::string> channelID;  // "channel-<index>" or the derived channel's identifier
    std::optional<std::string> unit;

    // Channel part ("channelID" when present, else the label), "-", then the time text.
    std::string id() const;
    bool operator==(const TracePreviewPoint&) const = default;
};

struct PSDPreviewPoint {
    std::string channelLabel;
    double frequencyHz = 0;
    double power = 0;
    std::optional<std::string> channelID;
    std::optional<std::string> unit;              // "uV²/Hz" from the preview
    std::optional<std::string> algorithmVersion;  // "native-hann-fft-psd/2" from the preview

    std::string id() const;
    bool operator==(const PSDPreviewPoint&) const = default;
};

struct BandPowerChange {
    std::string channelLabel;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    double beforePower = 0;
    double afterPower = 0;
    std::optional<double> percentChange;
    std::optional<std::string> channelID;
    std::optional<AnalysisResultValidity> validity;
    std::optional<std::string> unit;  // "uV²" from the preview

    // Channel part, "-", then the band's raw text.
    std::string id() const;
    bool operator==(const BandPowerChange&) const = default;
};

struct PreprocessingComparisonSummary {
    std::vector<TracePreviewPoint> beforeTracePreview;
    std::vector<TracePreviewPoint> afterTracePreview;
    std::vector<PSDPreviewPoint> beforePSD;
    std::vector<PSDPreviewPoint> afterPSD;
    std::vector<BandPowerChange> bandPowerChanges;

    bool operator==(const PreprocessingComparisonSummary&) const = default;
};

// The shortest text that reads back as the same double, with ".0" after a whole number.
std::string previewNumberText(double value);

void toJson(json::Json& out, const TracePreviewPoint& value);
void fromJson(const json::Json& in, TracePreviewPoint& value);
void toJson(json::Json& out, const PSDPreviewPoint& value);
void fromJson(const json::Json& in, PSDPreviewPoint& value);
// A change whose validity is present and not exactly "valid" writes its powers and percentage
// as null; missing or null powers read as 0.
void toJson(json::Json& out, const BandPowerChange& value);
void fromJson(const json::Json& in, BandPowerChange& value);
void toJson(json::Json& out, const PreprocessingComparisonSummary& value);
void fromJson(const json::Json& in, PreprocessingComparisonSummary& value);

}  // namespace nevo
