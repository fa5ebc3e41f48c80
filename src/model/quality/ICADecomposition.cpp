/*
 * Holds the behaviour of a fitted component decomposition: size checks, display names, the list of
 * non-brain components, and JSON coding. Decoding fills the fields without comparing their sizes,
 * so hasValidShape() has to run before the matrices of a stored decomposition are indexed.
 * Component i is row i of the unmixing matrix, column i of the mixing matrix and entry i of the
 * shares and scores, and the checks exist to keep these aligned. The seed is coded by hand because
 * it is an unsigned 64-bit value.
 */
#include "model/quality/ICADecomposition.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

// These are texts for people, separate from the stored codes: lineNoise is stored as "line_noise"
// but shown as "Line noise". The views point at string literals, so they stay valid for the whole
// run. A value outside the enumerators gives an empty text.
std::string_view title(ICAComponentLabel value) {
    switch (value) {
        case ICAComponentLabel::eye:
            return "Eye";
        case ICAComponentLabel::heart:
            return "Heart";
        case ICAComponentLabel::muscle:
            return "Muscle";
        case ICAComponentLabel::lineNoise:
            return "Line noise";
        case ICAComponentLabel::oneChannel:
            return "One channel";
        case ICAComponentLabel::brain:
            return "Brain";
    }
    return "";
}

// Adds the stored stretches to the matrix check. Only the number of values is tested, not whether
// a start lies before its end.
bool ICADecomposition::hasValidShape() const {
    if (!hasValidMatrices()) return false;
    for (const auto& stretch : leftOutStretches) {
        if (stretch.size() != 2) return false;
    }
    return true;
}

// With k = 3 channels and m = 2 components, unmixing must be 2 rows of 3 and mixing 3 rows of 2,
// with 3 labels, 2 shares and 2 scores. An entirely empty decomposition passes too, as both sizes
// are 0.
bool ICADecomposition::hasValidMatrices() const {
    const std::size_t k = channelIndexes.size();
    const std::size_t m = unmixing.size();
    // The outer sizes are compared first; the loops below then test each row, since nested vectors
    // can be ragged.
    if (m > k || channelLabels.size() != k || mixing.size() != k) return false;
    if (varianceShare.size() != m || scores.size() != m) return false;
    for (const auto& row : unmixing) {
        if (row.size() != k) return false;
    }
    for (const auto& row : mixing) {
        if (row.size() != m) return false;
    }
    return true;
}

// The results are positions in `scores`, which match unmixing rows only in a decomposition of
// valid shape. A component whose label was never set counts as brain, the default, and is not
// listed.
std::vector<std::int64_t> ICADecomposition::artefactComponentIndexes() const {
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (scores[i].label != ICAComponentLabel::brain) out.push_back(static_cast<std::int64_t>(i));
    }
    return out;
}

std::string icaComponentName(std::int64_t index) {
    std::string digits = std::to_string(index);
    // Pads a single digit only: 7 becomes IC07, while 19 and 100 are unchanged. A negative index
    // keeps its sign, so -1 gives IC-1.
    if (index >= 0 && digits.size() < 2) digits.insert(digits.begin(), '0');
    return "IC" + digits;
}

namespace {
// Five scores are optional, among them the correlations with EOG and ECG. The spectrum and label
// are required like the rest.
constexpr auto kICAComponentScoresFields =
    json::fields(json::optional("foreheadShare", &ICAComponentScores::foreheadShare),
                 json::optional("sideShare", &ICAComponentScores::sideShare),
                 json::optional("sideBalance", &ICAComponentScores::sideBalance),
                 json::required("lowFrequencyShare", &ICAComponentScores::lowFrequencyShare),
                 json::required("highFrequencyShare", &ICAComponentScores::highFrequencyShare),
                 json::required("spectralSlope", &ICAComponentScores::spectralSlope),
                 json::optional("linePeakRatio", &ICAComponentScores::linePeakRatio),
                 json::required("focality", &ICAComponentScores::focality),
                 json::optional("eogCorrelation", &ICAComponentScores::eogCorrelation),
                 json::optional("ecgCorrelation", &ICAComponentScores::ecgCorrelation),
                 json::required("spectrum", &ICAComponentScores::spectrum),
                 json::required("label", &ICAComponentScores::label));
}  // namespace

void toJson(Json& out, const ICAComponentScores& v) {
    out = json::writeFields(v, kICAComponentScoresFields);
}

void fromJson(const Json& in, ICAComponentScores& v) {
    json::readFields(in, v, kICAComponentScoresFields);
}

void toJson(Json& out, const ICADecomposition& v) {
    Json object = ObjectWriter()
                      .put("version", v.version)
                      .put("method", v.method)
                      .put("channelIndexes", v.channelIndexes)
                      .put("channelLabels", v.channelLabels)
                      .put("sampleRate", v.sampleRate)
                      .put("unmixing", v.unmixing)
                      .put("mixing", v.mixing)
                      .put("rank", v.rank)
                      .put("fitSamples", v.fitSamples)
                      .put("decimation", v.decimation)
                      .put("fitSeconds", v.fitSeconds)
                      .put("leftOut", v.leftOut)
                      .put("leftOutStretches", v.leftOutStretches)
                      .put("passes", v.passes)
                      .put("converged", v.converged)
                      .put("finalChange", v.finalChange)
                      .put("learningRate", v.learningRate)
                      .put("varianceShare", v.varianceShare)
                      .put("scores", v.scores)
                      .take();
    // An unsigned 64-bit value: the shared integer coding is signed.
    object["seed"] = Json(v.seed);
    out = std::move(object);
}

namespace {

// Separates a missing key, a null and a wrong type, so the error names what is wrong with "seed".
// The checks rely on fail() not returning: `v` is dereferenced right after the null pointer test,
// and nothing follows the last call.
std::uint64_t readSeed(const ObjectReader& o) {
    using json::DecodeError;
    const Json* v = o.find("seed");
    if (v == nullptr)
        ObjectReader::fail(DecodeError::Kind::keyMissing, "seed", "No value associated with key \"seed\".");
    if (v->is_null())
        ObjectReader::fail(DecodeError::Kind::valueMissing, "seed",
                           "Expected a value for key \"seed\" but found null instead.");
    // Tested before the signed case so that seeds above the signed 64-bit maximum are read without
    // loss.
    if (v->is_number_unsigned()) return v->get<std::uint64_t>();
    // A Json value built in code can hold a non-negative number as signed, and that is accepted. A
    // negative number or a fraction falls through to the type mismatch, as does 5.0, because it is
    // stored as floating point.
    if (v->is_number_integer() && v->get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(v->get<std::int64_t>());
    ObjectReader::fail(DecodeError::Kind::typeMismatch, "seed", "Expected an unsigned integer.");
}

}  // namespace

// Fields are read in the order they are written, and the keys are repeated by hand in both
// functions, so a new field has to be added to each. Sizes are not compared here.
void fromJson(const Json& in, ICADecomposition& v) {
    ObjectReader o(in);
    o.required("version", v.version);
    o.required("method", v.method);
    o.required("channelIndexes", v.channelIndexes);
    o.required("channelLabels", v.channelLabels);
    o.required("sampleRate", v.sampleRate);
    o.required("unmixing", v.unmixing);
    o.required("mixing", v.mixing);
    o.required("rank", v.rank);
    o.required("fitSamples", v.fitSamples);
    o.required("decimation", v.decimation);
    o.required("fitSeconds", v.fitSeconds);
    o.required("leftOut", v.leftOut);
    o.required("leftOutStretches", v.leftOutStretches);
    o.required("passes", v.passes);
    o.required("converged", v.converged);
    o.required("finalChange", v.finalChange);
    o.required("learningRate", v.learningRate);
    v.seed = readSeed(o);
    o.required("varianceShare", v.varianceShare);
    o.required("scores", v.scores);
}

}  // namespace nevo
