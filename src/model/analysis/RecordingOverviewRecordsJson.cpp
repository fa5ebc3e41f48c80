/*
 * Stores a Recording Overview as JSON and reads it back. Columns, rows, parameters and the
 * analysis itself each use one field table for both directions, and the analysis table brings in
 * the others as nested values. The power grid is packed by hand into base64 text, with byte order
 * set by shifts so that the text does not depend on the host. Reading checks that the text forms
 * whole 32-bit values, but not that their number fits the rows, columns and frequencies.
 */
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/Base64.h"
#include "base/json/JsonFields.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/recording/Recording.h"

namespace nevo {

using json::Json;

namespace {

// windowCount is required because a count of 0 is what marks a column as having no data; its zero
// power alone would look like a very low reading.
constexpr auto kColumnFields =
    json::fields(json::required("startSeconds", &RecordingOverviewColumn::startSeconds),
                 json::required("endSeconds", &RecordingOverviewColumn::endSeconds),
                 json::required("windowCount", &RecordingOverviewColumn::windowCount));

// kind is required because the struct starts out as a channel row: a summary row without it would
// pass for a channel. The optional keys match the members that are std::optional.
constexpr auto kRowFields = json::fields(
    json::required("id", &RecordingOverviewRow::id), json::required("label", &RecordingOverviewRow::label),
    json::required("kind", &RecordingOverviewRow::kind),
    json::optional("channelIndex", &RecordingOverviewRow::channelIndex),
    json::optional("derivedChannelID", &RecordingOverviewRow::derivedChannelID),
    json::optional("memberLabels", &RecordingOverviewRow::memberLabels),
    json::optional("groupID", &RecordingOverviewRow::groupID),
    json::optional("originalUnit", &RecordingOverviewRow::originalUnit),
    json::optional("unitScaleToMicrovolts", &RecordingOverviewRow::unitScaleToMicrovolts),
    json::optional("lowerDB", &RecordingOverviewRow::lowerDB),
    json::optional("upperDB", &RecordingOverviewRow::upperDB));

// Only the unit metadata may be missing. Taper, detrend, colour scale definition and algorithm
// version have defaults in the struct but are required here, so that a document states what it was
// computed with instead of silently taking on the current constants.
constexpr auto kParametersFields = json::fields(
    json::required("recordingLabel", &RecordingOverviewParameters::recordingLabel),
    json::required("selectedChannelLabels", &RecordingOverviewParameters::selectedChannelLabels),
    json::required("analyzedChannelLabels", &RecordingOverviewParameters::analyzedChannelLabels),
    json::required("leftOutChannels", &RecordingOverviewParameters::leftOutChannels),
    json::required("startTime", &RecordingOverviewParameters::startTime),
    json::required("duration", &RecordingOverviewParameters::duration),
    json::required("sampleRate", &RecordingOverviewParameters::sampleRate),
    json::required("montageReferenceState", &RecordingOverviewParameters::montageReferenceState),
    json::required("filterDownsampleState", &RecordingOverviewParameters::filterDownsampleState),
    json::required("dataSource", &RecordingOverviewParameters::dataSource),
    json::optional("psdUnitMetadata", &RecordingOverviewParameters::psdUnitMetadata),
    json::required("requestedLowFrequencyHz", &RecordingOverviewParameters::requestedLowFrequencyHz),
    json::required("requestedHighFrequencyHz", &RecordingOverviewParameters::requestedHighFrequencyHz),
    json::required("windowSamples", &RecordingOverviewParameters::windowSamples),
    json::required("hopSamples", &RecordingOverviewParameters::hopSamples),
    json::required("fftLength", &RecordingOverviewParameters::fftLength),
    json::required("windowTaper", &RecordingOverviewParameters::windowTaper),
    json::required("detrend", &RecordingOverviewParameters::detrend),
    json::required("frequencyResolution", &RecordingOverviewParameters::frequencyResolution),
    json::required("columnSeconds", &RecordingOverviewParameters::columnSeconds),
    json::required("windowsPerFullColumn", &RecordingOverviewParameters::windowsPerFullColumn),
    json::required("maximumColumns", &RecordingOverviewParameters::maximumColumns),
    json::required("windowCount", &RecordingOverviewParameters::windowCount),
    json::required("recordedSeconds", &RecordingOverviewParameters::recordedSeconds),
    json::required("noDataSeconds", &RecordingOverviewParameters::noDataSeconds),
    json::required("grouping", &RecordingOverviewParameters::grouping),
    json::required("summaryRowsDefinition", &RecordingOverviewParameters::summaryRowsDefinition),
    json::required("colourScaleDefinition", &RecordingOverviewParameters::colourScaleDefinition),
    json::required("algorithmVersion", &RecordingOverviewParameters::algorithmVersion),
    json::required("chunkCount", &RecordingOverviewParameters::chunkCount));

// The shared bounds may be missing, in which case colourRange() gives none for shared scaling. The
// disclaimer is required, so the stored wording is kept rather than replaced by the current one.
constexpr auto kAnalysisFields =
    json::fields(json::required("recordingId", &RecordingOverviewAnalysis::recordingId),
                 json::required("anonymizedRecordingId", &RecordingOverviewAnalysis::anonymizedRecordingId),
                 json::required("computedAt", &RecordingOverviewAnalysis::computedAt),
                 json::required("parameters", &RecordingOverviewAnalysis::parameters),
                 json::required("frequencies", &RecordingOverviewAnalysis::frequencies),
                 json::required("columns", &RecordingOverviewAnalysis::columns),
                 json::required("rows", &RecordingOverviewAnalysis::rows),
                 json::required("power", &RecordingOverviewAnalysis::power),
                 json::optional("sharedLowerDB", &RecordingOverviewAnalysis::sharedLowerDB),
                 json::optional("sharedUpperDB", &RecordingOverviewAnalysis::sharedUpperDB),
                 json::required("gaps", &RecordingOverviewAnalysis::gaps),
                 json::required("warnings", &RecordingOverviewAnalysis::warnings),
                 json::required("disclaimer", &RecordingOverviewAnalysis::disclaimer));

}  // namespace

// Packing the raw bits lets every float survive unchanged, including NaN and infinities, which
// JSON numbers cannot express.
void toJson(Json& out, const RecordingOverviewFloatGrid& value) {
    std::vector<std::uint8_t> bytes(value.values.size() * 4);
    for (std::size_t i = 0; i < value.values.size(); ++i) {
        // Copies the bit pattern without converting the number, so -0 and the exact NaN are kept;
        // grid equality compares those bits.
        const auto bits = std::bit_cast<std::uint32_t>(value.values[i]);
        // Lowest byte first: 1.0 has the bits 0x3F800000 and is stored as 00 00 80 3F.
        for (std::size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = std::uint8_t((bits >> (8 * b)) & 0xFF);
    }
    out = base64::encode(bytes);
}

// Checks run from the outside in: JSON type, base64 text, then byte count. Nothing is assigned to
// the caller's grid until all of them have passed and the values are unpacked.
void fromJson(const Json& in, RecordingOverviewFloatGrid& value) {
    // get_ref below may only be asked for a string reference when the JSON value is a string.
    if (!in.is_string()) json::typeMismatch("a string");
    const auto bytes = base64::decode(in.get_ref<const std::string&>());
    // The lines below dereference bytes, so they rely on dataCorrupted() not returning.
    if (!bytes) json::dataCorrupted("A Recording Overview grid is not valid base64 text.");
    // Ten bytes would leave two over after two floats and are refused. Zero bytes pass and give an
    // empty grid.
    if (bytes->size() % 4 != 0)
        json::dataCorrupted("A Recording Overview grid of " + std::to_string(bytes->size()) +
                            " bytes is not a whole number of 32-bit values.");
    RecordingOverviewFloatGrid grid;
    grid.values.resize(bytes->size() / 4);
    for (std::size_t i = 0; i < grid.values.size(); ++i) {
        std::uint32_t bits = 0;
        // Widening to 32 unsigned bits comes before the shift; a plain byte would be promoted to
        // signed int, and a top byte of 0x80 or more would reach its sign bit. The bytes 00 00 80
        // 3F rebuild 0x3F800000, which is 1.0.
        for (std::size_t b = 0; b < 4; ++b) bits |= std::uint32_t((*bytes)[i * 4 + b]) << (8 * b);
        grid.values[i] = std::bit_cast<float>(bits);
    }
    value = std::move(grid);
}

void toJson(Json& out, const RecordingOverviewColumn& value) {
    out = json::writeFields(value, kColumnFields);
}
void fromJson(const Json& in, RecordingOverviewColumn& value) {
    json::readFields(in, value, kColumnFields);
}
void toJson(Json& out, const RecordingOverviewRow& value) {
    out = json::writeFields(value, kRowFields);
}
void fromJson(const Json& in, RecordingOverviewRow& value) {
    json::readFields(in, value, kRowFields);
}
void toJson(Json& out, const RecordingOverviewParameters& value) {
    out = json::writeFields(value, kParametersFields);
}
void fromJson(const Json& in, RecordingOverviewParameters& value) {
    json::readFields(in, value, kParametersFields);
}
// The grid is written through its own overload, so its text format can be changed in that pair of
// functions alone, as long as both change together.
void toJson(Json& out, const RecordingOverviewAnalysis& value) {
    out = json::writeFields(value, kAnalysisFields);
}
// Succeeds even if the grid is shorter or longer than the dimensions call for, so use
// hasCompleteGrid() before relying on it.
void fromJson(const Json& in, RecordingOverviewAnalysis& value) {
    json::readFields(in, value, kAnalysisFields);
}

}  // namespace nevo
