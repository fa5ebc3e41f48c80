#pragma once

// Where a recording's electrodes lie on the flat head map, the values placed at them, per-band
// power maps of raw and processed data, and the sample window a saved preprocessing run keeps.
// How one label was resolved to a scalp site is ScalpLabelResolution (signal/ScalpLabels.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// The rules used to read labels, one sentence each, in this order.
const std::vector<std::string>& scalpNormalizationRuleSummary();

struct ScalpElectrodePosition {
    std::string label;
    double x = 0;        // towards the subject's right
    double y = 0;        // towards the nose; Fpz lies at (0, 1)
    std::string system;  // "10-20", "10-10" or "placed"
    bool isRecognized = false;

    const std::string& id() const { return label; }
    bool operator==(const ScalpElectrodePosition&) const = default;
};

struct ScalpLayoutRecognitionResult {
    std::vector<ScalpElectrodePosition> recognizedPositions;
    std::vector<std::string> unknownLabels;
    std::vector<std::string> skippedLabels;  // unknownLabels then ambiguousLabels
    std::vector<std::string> ambiguousLabels;
    std::vector<std::string> recognizedLabelExamples;  // first eight recognised labels
    std::vector<std::string> skippedLabelExamples;     // first eight skipped labels
    std::vector<std::string> normalizationRuleSummary;
    std::vector<std::string> warnings;

    bool operator==(const ScalpLayoutRecognitionResult&) const = default;
};

struct ScalpTopographyValue {
    std::string channelLabel;
    double x = 0;
    double y = 0;
    double value = 0;
    std::optional<std::int64_t> channelIndex;  // absent in values saved before indexes were kept

    // "channel-<index>", or "legacy-<label>" without an index.
    std::string id() const;
    bool operator==(const ScalpTopographyValue&) const = default;
};

struct ScalpBandPowerTopomap {
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::string dataSourceLabel;
    std::string unit;
    std::string interpolationMethod;
    std::vector<std::string> recognizedLabels;
    std::vector<std::string> skippedLabels;
    std::vector<ScalpTopographyValue> points;
    std::vector<std::string> warnings;

    // dataSourceLabel, "-", the band's raw text.
    std::string id() const;
    bool operator==(const ScalpBandPowerTopomap&) const = default;
};

struct ScalpBandPowerPairedTopomap {
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    ScalpBandPowerTopomap rawMap;
    std::optional<ScalpBandPowerTopomap> processedMap;
    std::optional<ScalpBandPowerTopomap> differenceMap;
    std::vector<std::string> provenanceSummary;

    // The band's raw text followed by "-paired".
    std::string id() const;
    bool operator==(const ScalpBandPowerPairedTopomap&) const = default;
};

struct PreprocessingSampleCache {
    double startTime = 0;  // seconds from the recording's start
    double duration = 0;
    std::vector<std::string> channelLabels;
    std::string sampleRateSummary;
    std::int64_t cachedTraceCount = 0;
    std::int64_t sampleCountPerTrace = 0;

    bool operator==(const PreprocessingSampleCache&) const = default;
};

void toJson(json::Json& out, const ScalpElectrodePosition& value);
void fromJson(const json::Json& in, ScalpElectrodePosition& value);
// Every key optional on reading: missing lists are derived from the ones read before them.
void toJson(json::Json& out, const ScalpLayoutRecognitionResult& value);
void fromJson(const json::Json& in, ScalpLayoutRecognitionResult& value);
void toJson(json::Json& out, const ScalpTopographyValue& value);
void fromJson(const json::Json& in, ScalpTopographyValue& value);
void toJson(json::Json& out, const ScalpBandPowerTopomap& value);
void fromJson(const json::Json& in, ScalpBandPowerTopomap& value);
void toJson(json::Json& out, const ScalpBandPowerPairedTopomap& value);
void fromJson(const json::Json& in, ScalpBandPowerPairedTopomap& value);
void toJson(json::Json& out, const PreprocessingSampleCache& value);
void fromJson(const json::Json& in, PreprocessingSampleCache& value);

}  // namespace nevo
