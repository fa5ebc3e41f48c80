/*
 * Converts channel metadata to and from JSON through a single field table. Writing and reading
 * share that table, so both directions use the same keys and agree on which fields are optional.
 */
#include "model/analysis/AnalysisChannelMetadata.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// A member missing from this table is neither written nor read, so a new one must be added here.
// The std::optional members are listed as optional and the plain ones as required. Changing a key
// stops JSON written earlier from matching it.
constexpr auto kAnalysisChannelMetadataFields =
    json::fields(json::required("channelID", &AnalysisChannelMetadata::channelID),
                 json::required("channelIndex", &AnalysisChannelMetadata::channelIndex),
                 json::optional("originalUnit", &AnalysisChannelMetadata::originalUnit),
                 json::optional("normalizedAmplitudeUnit", &AnalysisChannelMetadata::normalizedAmplitudeUnit),
                 json::optional("unitScaleToMicrovolts", &AnalysisChannelMetadata::unitScaleToMicrovolts),
                 json::required("sampleRate", &AnalysisChannelMetadata::sampleRate),
                 json::optional("actualStartTime", &AnalysisChannelMetadata::actualStartTime),
                 json::optional("actualEndTime", &AnalysisChannelMetadata::actualEndTime),
                 json::optional("firstSampleIndex", &AnalysisChannelMetadata::firstSampleIndex),
                 json::optional("sampleCount", &AnalysisChannelMetadata::sampleCount),
                 json::optional("algorithmVersion", &AnalysisChannelMetadata::algorithmVersion));
}  // namespace

void toJson(Json& out, const AnalysisChannelMetadata& value) {
    // Replaces whatever out held before.
    out = json::writeFields(value, kAnalysisChannelMetadataFields);
}

void fromJson(const Json& in, AnalysisChannelMetadata& value) {
    json::readFields(in, value, kAnalysisChannelMetadataFields);
}

}  // namespace nevo
