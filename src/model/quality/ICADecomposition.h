#pragma once

// One fitted Extended Infomax decomposition with per-component scores and labels, as stored in
// a recording's ICA review and in a saved run's component removal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class ICAComponentLabel { eye, heart, muscle, lineNoise, oneChannel, brain };
NEVO_ENUM_TEXTS(ICAComponentLabel, {ICAComponentLabel::eye, "eye"}, {ICAComponentLabel::heart, "heart"},
                {ICAComponentLabel::muscle, "muscle"}, {ICAComponentLabel::lineNoise, "line_noise"},
                {ICAComponentLabel::oneChannel, "one_channel"}, {ICAComponentLabel::brain, "brain"});
inline constexpr auto kAllICAComponentLabels = enums::allCases<ICAComponentLabel>();
inline std::optional<ICAComponentLabel> icaComponentLabelFromRaw(std::string_view raw) {
    return enums::parse<ICAComponentLabel>(raw);
}
// "Eye", "Heart", "Muscle", "Line noise", "One channel", "Brain".
std::string_view title(ICAComponentLabel value);

struct ICAComponentScores {
    std::optional<double> foreheadShare;
    std::optional<double> sideShare;
    std::optional<double> sideBalance;
    double lowFrequencyShare = 0;
    double highFrequencyShare = 0;
    double spectralSlope = 0;
    std::optional<double> linePeakRatio;
    double focality = 1;
    std::optional<double> eogCorrelation;
    std::optional<double> ecgCorrelation;
    std::vector<double> spectrum;  // log10 power in 1 Hz bins from 1 Hz
    ICAComponentLabel label = ICAComponentLabel::brain;

    bool operator==(const ICAComponentScores&) const = default;
};

// k fit channels, m components (m <= k).
struct ICADecomposition {
    std::int64_t version = 1;
    std::string method = "Extended Infomax";
    std::vector<std::int64_t> channelIndexes;  // k, header order: columns of unmixing, rows of mixing
    std::vector<std::string> channelLabels;    // k
    double sampleRate = 0;
    std::vector<std::vector<double>> unmixing;  // m rows of k
    std::vector<std::vector<double>> mixing;    // k rows of m
    std::int64_t rank = 0;
    std::int64_t fitSamples = 0;
    std::int64_t decimation = 1;
    double fitSeconds = 0;
    std::vector<std::int64_t> leftOut;
    std::vector<std::vector<double>> leftOutStretches;  // each [start, end] in seconds
    std::int64_t passes = 0;
    bool converged = false;
    double finalChange = 0;
    double learningRate = 0;
    std::uint64_t seed = 0;
    std::vector<double> varianceShare;       // m
    std::vector<ICAComponentScores> scores;  // m

    std::size_t componentCount() const { return unmixing.size(); }
    std::size_t channelCount() const { return channelIndexes.size(); }
    // The sizes every fit produces: k labels, m rows of k, k rows of m, m shares and scores,
    // m at most k, and two values per left-out stretch. A decomposition read from a document
    // that fails this is never used for computation.
    bool hasValidShape() const;
    // The same without the left-out stretches: what computing with the matrices needs.
    bool hasValidMatrices() const;
    // Indexes, ascending, of the components whose label is not brain.
    std::vector<std::int64_t> artefactComponentIndexes() const;

    bool operator==(const ICADecomposition&) const = default;
};

inline constexpr std::int64_t kICADecompositionVersion = 1;

// "IC" and the index with at least two digits: IC00, IC07, IC100.
std::string icaComponentName(std::int64_t index);

void toJson(json::Json& out, const ICAComponentScores& value);
void fromJson(const json::Json& in, ICAComponentScores& value);
void toJson(json::Json& out, const ICADecomposition& value);
void fromJson(const json::Json& in, ICADecomposition& value);

}  // namespace nevo
