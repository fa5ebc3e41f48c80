/*
 * Builds the sample data set that the user guide's pictures draw on, from literal values and one
 * seeded random stream. The synthetic sources are the hub: each pairs a channel map with a time
 * course, and the decomposition, the traces and the component images are all computed from the
 * same sorted list, so a component index means the same source everywhere. The stretch scan also
 * feeds the decomposition, which subtracts the left-out seconds from its fit length. The public
 * builder therefore runs in a fixed order, with sources and scan before the decomposition and the
 * decomposition before the removal state. Helpers that may lack a result skip the entry or return
 * an empty optional.
 */
#include "guide/figures/UserGuideSamples.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>

#include "base/SplitMix64.h"
#include "electrodes/ScalpMapPicture.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "preprocessing/BadChannelSuggestions.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "preprocessing/ICAComponentScoring.h"
#include "signal/ScalpLabels.h"

namespace nevo::guide::figures {

namespace {

using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

constexpr double kSourceRate = 128;
// 1280 / 128 gives 10 s, with the last sample at 1279 / 128 = 9.992 s. The blink times and the
// muscle burst in sampleSources() are written in seconds and must stay inside this span to show
// up.
constexpr std::int64_t kSourceSamples = 1280;
constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<std::string> labelList(std::span<const std::string_view> labels) {
    return {labels.begin(), labels.end()};
}

// The index is the channel's position in the label list, and other code here refers to channels by
// it. The physical and digital ranges give a step of 6400 / 65535, about 0.098 uV, and 256 samples
// per record at 256 Hz make each data record one second long.
EDFChannel sampleChannel(std::int64_t index, std::string_view label, Uuid id) {
    EDFChannel channel;
    channel.id = id;
    channel.index = index;
    channel.label = std::string(label);
    channel.physicalDimension = "uV";
    channel.physicalMin = -3200;
    channel.physicalMax = 3200;
    channel.digitalMin = -32768;
    channel.digitalMax = 32767;
    channel.samplesPerDataRecord = 256;
    channel.sampleRate = 256;
    return channel;
}

// Calls newID once per label, in label order, so a deterministic generator gives repeatable
// identifiers.
std::vector<EDFChannel> sampleChannels(std::span<const std::string_view> labels,
                                       const std::function<Uuid()>& newID) {
    std::vector<EDFChannel> channels;
    channels.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        channels.push_back(sampleChannel(static_cast<std::int64_t>(i), labels[i], newID()));
    return channels;
}

Recording sampleRecording(const std::vector<EDFChannel>& channels, const std::function<Uuid()>& newID) {
    Recording recording;
    // The fixed identifier is used whenever it parses; otherwise newID is called one extra time,
    // after the calls for the channels.
    const auto id = Uuid::parse(kUserGuideRecordingID);
    recording.id = id ? *id : newID();
    recording.displayName = "Sample";
    recording.anonymizedRecordingId = "QVR-SAMPLE";
    recording.sandboxRelativePath = "Recordings/sample.edf";
    recording.format = RecordingFormat::edf;
    recording.durationSeconds = 300;
    recording.previewDurationSeconds = 300;
    recording.channelCount = static_cast<std::int64_t>(channels.size());
    recording.annotationCount = 0;
    recording.importedAt = Timestamp::fromUnixSeconds(0);
    recording.anonymizationStatus = AnonymizationStatus::anonymized;
    recording.exactStartDateRetained = false;
    recording.relativeStartTimeOnly = true;
    recording.channels = channels;
    // Selects every channel, in the order of the channel list.
    for (const auto& channel : channels) recording.selectedChannelIndexes.push_back(channel.index);
    return recording;
}

}  // namespace

// A label passes three gates before it gets a value: it must resolve to a recognised site, that
// site must have a position, and the position must have a usable length. A label that fails one is
// skipped without an error, so the result can be smaller than the input. Repeated labels share one
// entry.
std::map<std::string, double> userGuideElectrodeValues(std::span<const std::string_view> labels) {
    std::map<std::string, double> values;
    const auto known = standardScalpLabelSet();
    const auto& positions = ScalpSphericalLayout::positions();
    for (const auto label : labels) {
        const auto resolution = ScalpLabelResolution::resolve(label, known);
        if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
            continue;
        std::string key = *resolution.canonicalLabel;
        // The position table is searched with upper-case keys, so "Fc5" becomes "FC5" here. The
        // lambda takes an unsigned char because std::toupper is undefined for negative values
        // other than EOF.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const auto found = positions.find(key);
        if (found == positions.end()) continue;
        const auto& p = found->second;
        const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Written as a negated comparison so that a NaN length is skipped along with a near-zero
        // one, which would spoil the division below.
        if (!(r > 1e-12)) continue;
        const double w = std::max(0.55 - p.y / r, 0.0);
        // y / r lies between -1 and 1, so w / 1.55 lies between 0 and 1, and the power keeps the
        // middle of the head low. At y / r = 0, w is 0.55, the power term is about 0.083 and the
        // value about 31.3. At y / r = -1 the value is 178. The max above matters, since a
        // negative base with the exponent 2.4 would give NaN.
        values[std::string(label)] = 160 * std::pow(w / 1.55, 2.4) + 18;
    }
    return values;
}

namespace {

// Gives each cap label the same quiet baseline, raises chosen measures for T10, T8 and F8, and
// lets the app's own suggestions() judge the scan. The list thus follows that function's
// thresholds and is not written out by hand.
std::vector<SuggestedBadChannel> sampleSuggestions() {
    BadChannelScanSummary scan;
    scan.version = 1;
    scan.sampleRate = 160;
    scan.windowCount = 61;
    scan.rangeStart = 0;
    scan.rangeDuration = 61;
    for (std::size_t i = 0; i < kUserGuideCapLabels.size(); ++i) {
        BadChannelScanSummary::ChannelValues row;
        row.index = static_cast<std::int64_t>(i);
        row.label = std::string(kUserGuideCapLabels[i]);
        row.flatSeconds = 0;
        row.lineNoiseZ = 0.2;
        row.clippedShare = 0;
        row.deviationZ = 0.4;
        row.highFrequencyZ = 0.3;
        row.uncorrelatedShare = 0;
        if (row.label == "T10") {
            row.deviationZ = -5.3;
            row.highFrequencyZ = 9.6;
            row.uncorrelatedShare = 0.082;
        } else if (row.label == "T8") {
            row.highFrequencyZ = 7.6;
        } else if (row.label == "F8") {
            row.uncorrelatedShare = 0.033;
        }
        scan.channels.push_back(std::move(row));
    }
    // Decisions are set after the scan is judged and matched by label, not by position, so they do
    // not depend on the order or length of the list. A suggestion for F8, or for another label, is
    // left pending.
    auto list = suggestions(scan, BadChannelSensitivity::standard);
    for (auto& suggestion : list)
        suggestion.userDecision = suggestion.channelLabel == "T10" || suggestion.channelLabel == "T8"
                                      ? SuggestedBadChannelDecision::confirmed
                                      : SuggestedBadChannelDecision::pending;
    return list;
}

BadStretchScanSummary sampleStretchScan() {
    BadStretchScanSummary scan;
    scan.version = 1;
    scan.sampleRate = 128;
    // Indexes 0 to 18 match the 19 channels of the sample decomposition, which takes its left-out
    // stretches from this scan.
    for (std::int64_t i = 0; i < 19; ++i) scan.channelIndexes.push_back(i);
    scan.windowCount = 300;
    scan.rangeStart = 0;
    scan.rangeDuration = 300;
    scan.windows = {{21, 1, {6, 8, 10}, 8.2}, {22, 1, {5, 7, 9}, 7.4}, {147, 1, {4, 6, 8}, 6.1}};
    return scan;
}

// The sample generator's draws: uniforms from the top 53 bits, normals by Box-Muller.
class SampleDraws {
public:
    // The whole sequence follows from the seed. Each draw advances the one generator, so adding,
    // removing or reordering a draw changes every value drawn after it.
    explicit SampleDraws(std::uint64_t seed) : rng_(seed) {}
    // The shift leaves 53 bits, which a double holds exactly, so the result is at least 0 and
    // strictly below 1.
    double uniform() { return static_cast<double>(rng_.next() >> 11) * 0x1.0p-53; }
    double normal() {
        // Two separate statements fix which draw becomes u1; inside a single expression the order
        // of the two calls would be unspecified. Each normal takes exactly two uniforms, and the
        // sine partner of the pair is not kept.
        const double u1 = uniform();
        const double u2 = uniform();
        // The floor keeps log away from zero when u1 is 0. It also bounds the result: sqrt(-2 ln
        // 1e-12) is about 7.43, so no draw is larger in magnitude.
        return std::sqrt(-2 * std::log(std::max(u1, 1e-12))) * std::cos(kTwoPi * u2);
    }
    // Adds coloured noise of scale k to every sample: v = 0.9 v + a normal draw, sample += v k.
    void addColouredNoise(std::vector<double>& course, double k) {
        // The filter state starts at zero in each call, so no noise carries over between sources.
        // Its variance settles at 1 / (1 - 0.81), about 5.26, so the added noise has a standard
        // deviation of about 2.3 k: roughly 0.11 for k = 0.05.
        double v = 0;
        for (double& x : course) {
            v = 0.9 * v + normal();
            x += v * k;
        }
    }

private:
    SplitMix64 rng_;
};

double sampleTime(std::int64_t j) {
    return static_cast<double>(j) / kSourceRate;
}

// Centred on the mean of its weights and multiplied by the scale.
std::vector<double> sourceMap(std::vector<double> weights, double scale) {
    // Needs at least one weight, or the mean is 0 / 0. Centring makes each map sum to zero over
    // the channels: weights 1, 0.5, 0 at scale 10 become 5, 0, -5. Maps centred over 19 channels
    // can have at most 18 independent columns, which is exactly the number of sources made here.
    const double mean =
        std::accumulate(weights.begin(), weights.end(), 0.0) / static_cast<double>(weights.size());
    for (double& w : weights) w = (w - mean) * scale;
    return weights;
}

// Takes the weights by value so callers can move them in, but copies the course, narrowed to
// float, so the caller can reuse its working buffer for the next source.
UserGuideSampleSource makeSource(std::vector<double> weights, double scale,
                                 const std::vector<double>& course) {
    UserGuideSampleSource source;
    source.map = sourceMap(std::move(weights), scale);
    source.course.assign(course.begin(), course.end());
    return source;
}

// The variance of the course times the sum of squared weights equals the source's variance summed
// over all channels. This one number gives both the sort order of the sources and their variance
// shares. It is measured on the stored float course, which must not be empty, as a NaN here would
// break the sort.
double sourcePower(const UserGuideSampleSource& source) {
    double mean = 0;
    for (float x : source.course) mean += x;
    mean /= static_cast<double>(source.course.size());
    double variance = 0;
    for (float x : source.course) {
        const double d = x - mean;
        variance += d * d;
    }
    variance /= static_cast<double>(source.course.size());
    double weight = 0;
    for (double w : source.map) weight += w * w;
    return variance * weight;
}

// The 19 head positions of the decomposition's channels, in channel order.
std::vector<ScalpSphericalLayout::Point> icaChannelPositions() {
    // The placed electrodes are looked up by label because their order and number need not match
    // the channel list. A label without a place gets a default point instead of being dropped, so
    // index i still means channel i when the background weights are built.
    const auto placed = scalpPositions(labelList(kUserGuideICAChannelLabels), std::nullopt);
    std::vector<ScalpSphericalLayout::Point> points;
    for (const auto label : kUserGuideICAChannelLabels) {
        const auto found = std::find_if(placed.begin(), placed.end(),
                                        [&](const ScalpMapElectrode& e) { return e.label == label; });
        points.push_back(found != placed.end() ? found->point : ScalpSphericalLayout::Point{});
    }
    return points;
}

// Makes six named sources and twelve background ones from one stream of draws, then sorts them by
// power. The single course buffer is reused, so each block must either overwrite every sample or
// zero it before adding noise. The order of the blocks is part of the data, because each one
// continues the stream where the last stopped.
std::vector<UserGuideSampleSource> sampleSources() {
    SampleDraws draws(kUserGuideSampleSeed);
    const std::size_t n = kSourceSamples;
    std::vector<UserGuideSampleSource> sources;
    sources.reserve(18);
    std::vector<double> course(n);

    // Blinks: three pulses, then the noise.
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // A Gaussian pulse with a standard deviation of 0.12 s, about 0.28 s wide at half height;
        // with the factor below each blink peaks near 2.4.
        auto g = [](double d) { return std::exp(-0.5 * std::pow(d / 0.12, 2)); };
        course[j] = 2.4 * (g(t - 1.4) + g(t - 4.9) + g(t - 8.1));
    }
    draws.addColouredNoise(course, 0.01);
    sources.push_back(makeSource(
        {1, 1, 0.55, 0.5, 0.45, 0.5, 0.55, 0.15, 0.1, 0.08, 0.1, 0.15, 0.03, 0.02, 0.02, 0.02, 0.03, 0, 0},
        35, course));

    // Alpha.
    std::fill(course.begin(), course.end(), 0.0);
    draws.addColouredNoise(course, 0.05);
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // The envelope swings between 0.2 and 1 with a period of 5 s, so the 10 Hz wave waxes and
        // wanes twice in the 10 s and never changes sign or dies out.
        course[j] += std::sin(kTwoPi * 10 * t) * (0.4 * std::sin(kTwoPi * 0.2 * t) + 0.6);
    }
    sources.push_back(makeSource(
        {0, 0, 0.05, 0.05, 0.05, 0.05, 0.05, 0.1, 0.2, 0.25, 0.2, 0.1, 0.5, 0.7, 0.8, 0.7, 0.5, 1, 1}, 26,
        course));

    // Central mu.
    std::fill(course.begin(), course.end(), 0.0);
    draws.addColouredNoise(course, 0.06);
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // Unlike the alpha and theta waves this one has a constant amplitude; the 0.7 inside the
        // sine is a phase offset in radians.
        course[j] += 0.7 * std::sin(kTwoPi * 11 * t + 0.7);
    }
    sources.push_back(makeSource(
        {0.05, 0.05, 0.1, 0.3, 0.2, 0.3, 0.1, 0.25, 0.9, 0.6, 0.9, 0.25, 0.1, 0.3, 0.2, 0.3, 0.1, 0.05, 0.05},
        15, course));

    // Frontal theta.
    std::fill(course.begin(), course.end(), 0.0);
    draws.addColouredNoise(course, 0.06);
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // The envelope runs between 0.4 and 1, so the amplitude stays between 0.32 and 0.8,
        // starting at its peak.
        course[j] += 0.8 * std::sin(kTwoPi * 6 * t) * (0.3 * std::cos(kTwoPi * 0.15 * t) + 0.7);
    }
    sources.push_back(makeSource(
        {0.3, 0.3, 0.2, 0.6, 1, 0.6, 0.2, 0.1, 0.3, 0.6, 0.3, 0.1, 0.05, 0.15, 0.25, 0.15, 0.05, 0, 0}, 12,
        course));

    // Muscle: louder strictly between 4 and 6 s.
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // Assigns instead of adding, so the buffer needs no clearing first. A normal is drawn for
        // every sample whatever the time, which keeps the later draws independent of the burst's
        // limits. Samples 512 and 768 fall exactly on 4 and 6 s and stay at 0.4, leaving 255
        // louder samples.
        course[j] = draws.normal() * (t > 4 && t < 6 ? 1.6 : 0.4);
    }
    sources.push_back(makeSource({0.05, 0.02, 0.5, 0.1, 0.02, 0.02, 0.02, 1, 0.15, 0.02, 0.02, 0.02, 0.3,
                                  0.05, 0.02, 0.02, 0.02, 0.05, 0.02},
                                 9, course));

    // Line noise.
    std::fill(course.begin(), course.end(), 0.0);
    draws.addColouredNoise(course, 0.02);
    for (std::size_t j = 0; j < n; ++j) {
        const double t = sampleTime(static_cast<std::int64_t>(j));
        // 50 Hz lies below the 64 Hz limit of a 128 Hz course, so the wave is not aliased.
        course[j] += std::sin(kTwoPi * 50 * t);
    }
    sources.push_back(makeSource({0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0.05, 0.05, 0.05, 0.2, 1, 0.05,
                                  0.05, 0.05, 0.05, 0.35, 0.05, 0.1},
                                 9, course));

    // Twelve background spots on the upper head.
    const auto positions = icaChannelPositions();
    for (int s = 0; s < 12; ++s) {
        double a = draws.normal();
        double b = draws.normal();
        double c = draws.normal();
        // Folding c upward and adding 0.6 keeps the spot's centre above the horizontal plane and
        // the length at 0.6 or more, so the division below cannot be by zero. Draws of 0.8, 0 and
        // 0 give (0.8, 0, 0.6), which already has length 1.
        c = std::abs(c) + 0.6;
        const double length = std::sqrt(a * a + b * b + c * c);
        a /= length;
        b /= length;
        c /= length;
        std::vector<double> weights;
        weights.reserve(positions.size());
        for (const auto& p : positions) {
            const double norm = std::max(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1e-9);
            // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN; the
            // clamp prevents that. The floor on the norm does the same for a position of zero
            // length.
            const double cosine = std::clamp((a * p.x + b * p.y + c * p.z) / norm, -1.0, 1.0);
            const double theta = std::acos(cosine);
            // The weight falls off with the angle from the spot's centre, being 1 at the centre
            // and about 0.61 at 0.75 rad, roughly 43 degrees.
            weights.push_back(std::exp(-0.5 * std::pow(theta / 0.75, 2)));
        }
        // The frequency lies from 4 up to, but not including, 16 Hz. Frequency, phase, noise and
        // scale are drawn in this order, and changing it would change this source and all later
        // ones.
        const double f = 4 + 12 * draws.uniform();
        const double phase = kTwoPi * draws.uniform();
        std::fill(course.begin(), course.end(), 0.0);
        draws.addColouredNoise(course, 0.25);
        for (std::size_t j = 0; j < n; ++j) {
            const double t = sampleTime(static_cast<std::int64_t>(j));
            course[j] += 0.5 * std::sin(phase + kTwoPi * f * t);
        }
        const double scale = 3 + 2 * draws.uniform();
        sources.push_back(makeSource(std::move(weights), scale, course));
    }

    // Strongest first; equal powers keep their order.
    std::vector<double> powers;
    powers.reserve(sources.size());
    for (const auto& source : sources) powers.push_back(sourcePower(source));
    // Sorting indexes leaves the sources in place while their powers are compared. Each index
    // occurs once in the order, so each source is moved from exactly once.
    std::vector<std::size_t> order(sources.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return powers[x] > powers[y]; });
    std::vector<UserGuideSampleSource> sorted;
    sorted.reserve(sources.size());
    for (std::size_t i : order) sorted.push_back(std::move(sources[i]));
    return sorted;
}

// The pseudo-inverse of the k x n mixing matrix A (full column rank) through the Gram matrix of
// its normalised columns: W = D^-1 G^-1 An^T, with D the column norms (at least 1e-12), An = A D^-1
// and G = An^T An; zero when G is singular. G^-1 An^T is taken as R^-1 Q^T of An's QR factors
// (the same matrix, since G = R^T R): G itself has the square of A's condition number (some 6e5
// for the sample maps), and inverting it would cost W half of its digits.
RowMatrix pseudoInverse(const RowMatrix& A) {
    const Eigen::Index n = A.cols();
    Eigen::VectorXd d(n);
    // Scaling the columns to unit length makes the rank test compare directions, not strengths, so
    // a weak source is not taken for a dependent one. The floor avoids dividing by zero; an
    // all-zero column stays zero and then fails the rank test.
    for (Eigen::Index j = 0; j < n; ++j) d(j) = std::max(A.col(j).norm(), 1e-12);
    const Eigen::MatrixXd normalised = A * d.cwiseInverse().asDiagonal();
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(normalised);
    if (qr.rank() < n) return RowMatrix::Zero(n, A.rows());
    // Solving against the identity yields the pseudo-inverse of the normalised matrix, one row per
    // component and one column per channel. The scaling is then undone on the left, so the product
    // of the result and A is the identity up to rounding.
    const Eigen::MatrixXd gramInverseTimesAT = qr.solve(Eigen::MatrixXd::Identity(A.rows(), A.rows()));
    return d.cwiseInverse().asDiagonal() * gramInverseTimesAT;
}

std::vector<std::vector<double>> rowsOf(const RowMatrix& m) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(m.rows()));
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        rows[static_cast<std::size_t>(r)].assign(m.row(r).begin(), m.row(r).end());
    return rows;
}

// Assembles a decomposition directly from the known sources without running a fit: the maps become
// the mixing columns and the unmixing is computed from them. Component j is source j throughout,
// so the matrices, shares and scores keep the sorted order.
ICADecomposition sampleDecomposition(const std::vector<UserGuideSampleSource>& sources,
                                     const BadStretchScanSummary& stretchScan) {
    const auto k = static_cast<Eigen::Index>(kUserGuideICAChannelLabels.size());
    const auto n = static_cast<Eigen::Index>(sources.size());
    RowMatrix A(k, n);
    for (Eigen::Index i = 0; i < k; ++i)
        for (Eigen::Index j = 0; j < n; ++j)
            A(i, j) = sources[static_cast<std::size_t>(j)].map[static_cast<std::size_t>(i)];

    ICADecomposition d;
    d.version = 1;
    d.method = "Extended Infomax";
    for (Eigen::Index i = 0; i < k; ++i) d.channelIndexes.push_back(i);
    d.channelLabels = labelList(kUserGuideICAChannelLabels);
    d.sampleRate = kSourceRate;
    d.unmixing = rowsOf(pseudoInverse(A));
    d.mixing = rowsOf(A);
    d.rank = n;

    std::vector<double> powers;
    for (const auto& source : sources) powers.push_back(sourcePower(source));
    // The shares are fractions of the summed source powers, so they add up to 1 and fall, or stay
    // level, with the component index.
    const double total = std::accumulate(powers.begin(), powers.end(), 0.0);
    for (double p : powers) d.varianceShare.push_back(p / total);
    for (const auto& source : sources)
        d.scores.push_back(
            scoreICAComponent(source.map, d.channelLabels, source.course, {}, {}, kSourceRate));

    double leftOutSeconds = 0;
    for (const auto& stretch : badStretches(stretchScan, BadChannelSensitivity::standard)) {
        d.leftOutStretches.push_back({stretch.start, stretch.start + stretch.duration});
        leftOutSeconds += stretch.duration;
    }
    // The 300 s must agree with the range of the stretch scan. The decimation is the usable count
    // divided by 30 n n, rounded up, which caps the fit samples at that figure. If 3 s were left
    // out, usable would be 38016; with n = 18 the cap is 9720, so the decimation is 4 and
    // fitSamples 9504. The lower bound of 1 keeps the next division valid when nothing is usable.
    const auto usable = static_cast<std::int64_t>((300 - leftOutSeconds) * kSourceRate);
    const std::int64_t perSample = 30 * n * n;
    d.decimation = std::max<std::int64_t>((usable + perSample - 1) / perSample, 1);
    d.fitSamples = usable / d.decimation;
    d.fitSeconds = 300 - leftOutSeconds;
    d.passes = 214;
    d.converged = true;
    d.finalChange = 9e-8;
    d.learningRate = 0.0002207551267318206;
    d.seed = 20261129;
    return d;
}

// Rebuilds each channel as the sum of every course times its weight at that channel, the same
// mixing as in the decomposition. No further noise is added, so applying the unmixing to these
// channels gives the courses back up to rounding.
ICAComponentTraces sampleTraces(const std::vector<UserGuideSampleSource>& sources) {
    ICAComponentTraces traces;
    traces.sampleRate = kSourceRate;
    traces.start = 0;
    for (const auto& source : sources) traces.courses.push_back(source.course);
    // The first course sets the length of every channel. A shorter course would add nothing past
    // its end, and a longer one would be cut.
    const std::size_t length = sources.empty() ? 0 : sources.front().course.size();
    std::vector<double> sum(length);
    for (std::size_t i = 0; i < kUserGuideICAChannelLabels.size(); ++i) {
        std::fill(sum.begin(), sum.end(), 0.0);
        for (const auto& source : sources) {
            const double weight = source.map[i];
            const std::size_t count = std::min(length, source.course.size());
            for (std::size_t j = 0; j < count; ++j) sum[j] += weight * static_cast<double>(source.course[j]);
        }
        traces.channels.emplace_back(sum.begin(), sum.end());
    }
    return traces;
}

std::map<std::int64_t, ::nevo::figures::Image> sampleComponentImages(
    const std::vector<UserGuideSampleSource>& sources) {
    const auto placed = scalpPositions(labelList(kUserGuideICAChannelLabels), std::nullopt);
    std::vector<ScalpSphericalLayout::Point> points;
    // Holds, for each placed electrode, its index in the decomposition's channel order. Points and
    // values must stay parallel for the spline fit, and the placed order may differ from the
    // channel order, so weights are fetched through this list. Unlike icaChannelPositions(),
    // electrodes without a match are left out here.
    std::vector<std::size_t> channelOf;
    for (const auto& electrode : placed) {
        const auto found =
            std::find(kUserGuideICAChannelLabels.begin(), kUserGuideICAChannelLabels.end(), electrode.label);
        if (found == kUserGuideICAChannelLabels.end()) continue;
        points.push_back(electrode.point);
        channelOf.push_back(static_cast<std::size_t>(found - kUserGuideICAChannelLabels.begin()));
    }
    std::map<std::int64_t, ::nevo::figures::Image> images;
    for (std::size_t c = 0; c < sources.size(); ++c) {
        std::vector<double> values;
        values.reserve(channelOf.size());
        for (std::size_t i : channelOf) values.push_back(sources[c].map[i]);
        // A failed fit, range or rendering skips that component alone, so the map can have gaps
        // and must be looked up by key, not by position.
        const auto spline = ScalpSphericalLayout::fitSpline(points, values);
        if (!spline) continue;
        // The range comes from the component's own electrode values, so colours are scaled per
        // image and do not compare strength between components.
        const auto range = ScalpMapRange::change(values);
        if (!range) continue;
        const auto grid = ScalpSphericalLayout::interpolateGrid(scalpMapPictureSize, spline->positions,
                                                                spline->weights, spline->constant);
        auto image = ScalpMapPicture::render(grid, *range, ScalpMapColourScale::change);
        if (image) images.emplace(static_cast<std::int64_t>(c), std::move(*image));
    }
    return images;
}

// Makes one row per channel, with an identifier built from the channel index, so indexes must be
// unique within the list. A map that would not show a head is reported as no map at all.
std::optional<ElectrodeMap> electrodeMapOf(const std::vector<EDFChannel>& channels) {
    std::vector<ElectrodeMapRow> rows;
    rows.reserve(channels.size());
    for (const auto& channel : channels)
        rows.push_back({"channel-" + std::to_string(channel.index), channel.label, {channel.index}});
    auto map = ElectrodeMap::build(channels, std::nullopt, rows, ScalpSiteCatalog::spherical());
    if (!map.showsHead) return std::nullopt;
    return map;
}

}  // namespace

// The unmixing has one row per component, so its outer size is the component count.
std::string UserGuideSamples::componentLine() const {
    return std::to_string(decomposition.unmixing.size()) + " components from " +
           std::to_string(decomposition.channelIndexes.size()) + " channels";
}

// newID must hold a callable, as invoking an empty std::function throws. It is called for the 33
// recording channels first and for the 32 cap channels last.
UserGuideSamples buildUserGuideSamples(const std::function<Uuid()>& newID) {
    UserGuideSamples samples;
    samples.channels = sampleChannels(kUserGuideChannelLabels, newID);
    samples.recording = sampleRecording(samples.channels, newID);
    samples.electrodeValues = userGuideElectrodeValues(kUserGuideChannelLabels);
    samples.badChannelSuggestions = sampleSuggestions();
    samples.stretchScan = sampleStretchScan();
    samples.sources = sampleSources();
    samples.decomposition = sampleDecomposition(samples.sources, samples.stretchScan);
    samples.traces = sampleTraces(samples.sources);
    samples.componentImages = sampleComponentImages(samples.sources);
    samples.recordingMap = electrodeMapOf(samples.channels);
    // The first 32 cap labels run from "Fc5" to "F3", so T8 and T10 from the bad-channel sample
    // are not on this map. These channels are made just for the map, with fresh identifiers.
    samples.capMap = electrodeMapOf(sampleChannels(std::span(kUserGuideCapLabels).first(32), newID));
    // Read from the finished decomposition, so the components marked for removal follow from the
    // computed scores. Component 0, selected below, is the strongest source.
    samples.removalStart.removed = samples.decomposition.artefactComponentIndexes();
    samples.removalStart.selected = 0;
    samples.removalStart.showsGrid = false;
    return samples;
}

UserGuideSamples buildUserGuideSamples() {
    return buildUserGuideSamples([] { return Uuid::random(); });
}

}  // namespace nevo::guide::figures
